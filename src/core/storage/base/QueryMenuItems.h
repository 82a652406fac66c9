#pragma once
// The saved queries of a base that the menus offer, by the prefix of their name:
// "SEL" (the "&Sélection" menu), "ACT" ("&Action"), "FTL" (the idea list's
// filters), "IMP" and "EXP" (the "E&changes" menu).  Each caption is the name
// without its three-letter prefix; each menu lists them in alphabetical order.
#include "core/storage/SchemaTypes.h"

#include <QList>
#include <QStringList>

namespace velarin {

struct QueryMenuItems {
    QStringList selection;
    QStringList action;
    QStringList filter;
    QStringList imports;
    QStringList exports;

    static QueryMenuItems fromTableList(const QList<TableEntry>& tables);
};

} // namespace velarin
