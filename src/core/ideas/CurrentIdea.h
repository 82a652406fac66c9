#pragma once
// The idea shown by the main window: which row it is, its editing state, its
// history, and the working copy of its fields that the main window and the
// keys window show and edit.  The windows only display this object; the
// operations of IdeaWorkspace change it.
#include "core/shell/Clock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velarin {

// One classification field of the keys window: its label (the index name),
// the field it names and the idea's value.
struct KeyLine {
    QString label;
    QString field;
    QString value;
};

struct CurrentIdea {
    static constexpr int kWhite = 0xFFFFFF;

    // Editing state.
    QString id;                 // "" before the first load
    bool inEdit = false;        // the row is in edit mode (holds its lock in a shared base)
    bool modified = false;
    bool locked = false;
    bool signedMark = false;
    bool analysisAllowed = true; // false: the key list was edited by hand (stop picture)
    DayCount lastEditAttempt = 0;
    QString reachTarget;
    QStringList history;        // identifiers shown before, most recent first

    // Working copy of the fields.
    QString title;              // rich text (RTF), empty when empty
    QString text;               // rich text (RTF)
    QList<KeyLine> keyLines;
    QString keyList;            // the key list box
    std::optional<DayCount> created; // DteCre; unset when the row has none
    std::optional<DayCount> updated; // DteMaj; unset when the row has none
    bool creationPending = false; // the row had no creation date: it takes the update date
    QString reference;          // DocRef, empty when none
    int color = kWhite;         // background of the title and text boxes
    QString objectFile;
    bool objectFileChanged = false;
    int protectionIndex = 0;    // selected entry of the level list, -1 when none
    bool levelListEnabled = true;

    bool hasHistory() const { return !history.isEmpty(); }
    // The dates as the keys window shows them, "dd mmm yy hh:mm"; empty when unset.
    QString creationLabel() const;
    QString updateLabel() const;
    // The value of a key line by label or field name (letter case ignored).
    KeyLine* keyLine(const QString& name);
};

} // namespace velarin
