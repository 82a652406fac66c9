#include "core/exchange/ReferenceMerge.h"

#include "core/exchange/RowCopy.h"
#include "core/references/ReferenceLinks.h"
#include "core/storage/TableCursor.h"

namespace velarin {

namespace {
const QStringList kLinkFields{QStringLiteral("Cluqs"), QStringLiteral("Liens")};
} // namespace

void mergeReference(TableCursor* incoming, TableCursor& local, const QString& docRef, const QString& ideaId,
                    ErrorReporter& errors)
{
    const bool known = incoming && ReferenceLinks::seek(*incoming, docRef);
    if (ReferenceLinks::seek(local, docRef)) {
        local.edit();
    } else if (known) {
        local.addNew();
        local.setValue(QStringLiteral("Cluqs"), QStringLiteral(" "));
        local.setValue(QStringLiteral("Liens"), 0);
    } else {
        return;
    }
    try {
        if (known)
            RowCopy::fillBlanks(*incoming, local, kLinkFields);
        ReferenceLinks::addIdea(local, ideaId, errors);
        local.update();
    } catch (...) {
        local.cancelUpdate();
        throw;
    }
}

} // namespace velarin
