#pragma once
// The plain titles or texts of the ideas a word search found, as its walk
// reads them (paragraphs separated by one line break), read a lot of ideas at
// a time: from the word index when it is current, where they are stored as
// plain text, else from the stored rich text.
#include "core/search/WordSearchQuery.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace velarin {

class Database;

class FoundTexts {
public:
    // Ideas read by each statement.
    static constexpr int kLot = 500;

    // fromIndex: the word index is current (the first stage read it).
    FoundTexts(Database& db, SearchField field, bool fromIndex, int lot = kLot)
        : m_db(db), m_field(field), m_fromIndex(fromIndex), m_lot(lot) {}

    // Calls each(identifier, plain text) for the ideas of `ids` in their
    // order; an identifier no longer in the base is passed over.  Errors are
    // thrown (DbError).
    void forEach(const QStringList& ids, const std::function<void(const QString&, const QString&)>& each);

private:
    void readLot(const QStringList& lot, const std::function<void(const QString&, const QString&)>& each);

    Database& m_db;
    SearchField m_field;
    bool m_fromIndex;
    int m_lot;
};

} // namespace velarin
