#pragma once
// The rebuilding of the key value lists: for each key index of the idea table
// and of the reference table, the distinct values of its field, each followed
// by "; ", written as the option of section "STD" named after the index.
#include "core/search/CriterionQuery.h"

#include <QStringList>

namespace velarin {

class IdeaBase;

class KeyListRebuild {
public:
    explicit KeyListRebuild(IdeaBase& base) : m_base(base) {}

    // The keys whose lists are rebuilt, in order: the indexed fields of the
    // key search apart from the date of update, whose list would only repeat
    // the dates of every save.
    QList<Criterion> keys();
    // Rebuilds every list; the index names written to, in order.  An engine
    // error on a key asks whether to go on with the next one.
    QStringList run();
    // The value list of one key: its values (dates as "dd-mm-yyyy"), each once,
    // in the field's order.  Engine errors are thrown.
    QString valueList(const Criterion& key);

    static const QString kConfirmText;

private:
    bool rebuildKey(const Criterion& key);

    IdeaBase& m_base;
};

} // namespace velarin
