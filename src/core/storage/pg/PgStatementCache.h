#pragma once
// The statements a connection has prepared on the server, by their text: the
// most recently used ones, at most kCapacity, so that a statement run again
// is neither parsed nor planned again.  A statement pushed out is listed for
// closing on the server; after the connection is lost nothing is prepared.
#include <QByteArray>
#include <QByteArrayList>
#include <QHash>

namespace velarin {

class PgStatementCache {
public:
    static constexpr int kCapacity = 64;

    // The name of the statement prepared for sql, marked as used; empty when none.
    QByteArray find(const QByteArray& sql);
    // Names a new statement for sql; the least used one goes to the closing list when full.
    QByteArray add(const QByteArray& sql);
    // The statement for sql was not prepared after all (its preparation failed).
    void drop(const QByteArray& sql);
    // The statement for sql is to be prepared afresh: it goes to the closing list.
    void forget(const QByteArray& sql);
    // Every statement is to be prepared afresh (the tables changed): all go to the closing list.
    void forgetAll();
    // The statements to close on the server, taken out of the list.
    QByteArrayList takeClosing();
    // A statement whose closing did not happen stays listed.
    void closeLater(const QByteArray& name) { m_closing << name; }
    // The server holds none of them any more.
    void clear();
    int size() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        QByteArray name;
        quint64 used = 0;
    };
    QHash<QByteArray, Entry> m_entries;
    QByteArrayList m_closing;
    quint64 m_clock = 0;
    quint64 m_named = 0;
};

} // namespace velarin
