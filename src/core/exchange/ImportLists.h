#pragma once
// The identifiers of the ideas that imports added and updated while the base
// stays open, each list sorted by identifier text and without duplicates.
#include <QStringList>

namespace velarin {

struct ImportLists {
    QStringList added;
    QStringList updated;

    static void note(QStringList& list, const QString& id);
    void clear()
    {
        added.clear();
        updated.clear();
    }
};

inline const QString kResetImportListsQuestion =
    QStringLiteral("Cette action efface le contenu des listes d'idées dernièrement importées\r\nConfirmez-vous?");

} // namespace velarin
