#pragma once
// The types offered when a link is made, each with the label proposed for it.
#include <QList>
#include <QString>

namespace velarin {

struct LinkType {
    QString name;
    QString labelStart; // followed by the identifier of the idea linked from
};

class LinkTypes {
public:
    // "Suite", "Opposée", "Détail", "Corrélat" and "Lien", in the order offered.
    static const QList<LinkType>& offered();
    // The proposed label of a type for a link from an idea, cut to the width of
    // the label field; empty for a type that is not offered.
    static QString proposedLabel(const QString& type, const QString& departure);

    // The type list's first entry, which stands for every type.
    static const QString kAllTypes;
    // The type of the links from a newer version of an idea to the one it replaced.
    static const QString kOldVersion;
};

} // namespace velarin
