#pragma once
// Typed, labelled, one-way links between ideas: the rows of table SYSLiens of
// the open idea base.  Every value reaches the engine as a bound parameter.
#include "core/ideas/IdGenerator.h"
#include "core/storage/FieldValue.h"

#include <QList>
#include <QString>
#include <memory>

namespace velarin {

class IdeaBase;
class Snapshot;

// One row of SYSLiens, its texts trimmed.
struct Link {
    QString id;
    QString departure;
    QString destination;
    QString type;
    QString label;
};

// Which links of an idea: those that leave it, or those that arrive at it.
enum class LinkDirection { From, To };

class LinkStore {
public:
    explicit LinkStore(IdeaBase& base);
    // Where new link identifiers come from (the system's generator by default).
    void setIdGenerator(IdGenerator& ids) { m_ids = &ids; }

    // The width of the type and label fields: longer texts are cut to it.
    static constexpr int kTextWidth = 24;

    // Adds a link with a new identifier.  False, with nothing written, on a
    // read-only base or without departure or destination; an engine failure
    // is thrown (DbError).
    bool createLink(const QString& departure, const QString& destination, const QString& type,
                    const QString& label);
    // Writes the non-empty values among departure, destination, type and
    // label into the link.  False when the link is absent or the base is
    // read-only; an engine failure is thrown.
    bool updateLink(const QString& linkId, const Link& values);
    // Deletes the link.  False when it is absent or the base is read-only;
    // an engine failure is thrown.
    bool deleteLink(const QString& linkId);

    // The links of an idea in one direction, ordered by type; an empty type
    // means every type.  Errors are thrown.
    QList<Link> links(LinkDirection direction, const QString& ideaId, const QString& type = {});
    // The same links joined with the row of the other idea of each (every
    // field of Idée after SYSLien, SYSType and SYSLibellé); a link whose other
    // idea is absent is left out.  Errors are thrown.
    std::unique_ptr<Snapshot> openLinkedIdeas(LinkDirection direction, const QString& ideaId,
                                              const QString& type = {});
    // Every distinct type that some link carries, trimmed.  Errors are thrown.
    QStringList linkTypes();

    static const QString kTable;

private:
    bool writable() const;
    bool exists(const QString& linkId);
    QString newLinkId();
    // " WHERE … ORDER BY …" of the links of an idea, its values put in params.
    static QString linkCondition(LinkDirection direction, const QString& ideaId, const QString& type,
                                 QList<FieldValue>& params);

    IdeaBase& m_base;
    IdGenerator m_defaultIds;
    IdGenerator* m_ids = &m_defaultIds;
};

} // namespace velarin
