#pragma once
// What the keys window does with the classification of the current idea: its
// rows (one per classification field of the open base), the value chooser of a
// row with the field's known values, the values chosen, typed, validated or
// erased, and the check before showing the idea's documentary reference.  The
// values go into the working copy of the current idea, which the next save stores.
#include <QString>
#include <QStringList>

namespace velarin {

class IdeaWorkspace;

class ClassificationEditor {
public:
    explicit ClassificationEditor(IdeaWorkspace& ws) : m_ws(ws) {}

    // The rows of the keys window, built when it is loaded: the working copy
    // keeps its rows, or receives one per classification index of table
    // "Idée".  A table without one is reported and the window has no row.
    void loadRows();

    // Whether the chooser may edit the values now: the idea is in edit, not
    // locked, and the base is not read-only.
    bool editable() const;

    // A row of the key grid chosen: tries to put the idea in edit, then tells
    // whether the chooser is shown (otherwise it beeps).  When shown, text is
    // the row's value and items the field's known values.  The empty row after
    // the last one has no field: reported, with no items.
    struct Choice {
        bool shown = false;
        QString text;
        QStringList items;
    };
    Choice chooseRow(int row);

    // The known values of a field (configuration "STD"), alphabetically; each
    // blank piece, as the one after the list's final separator, gives an empty
    // entry.
    QStringList valueList(const QString& field);

    // Something typed in the chooser: the idea is modified, the row keeps its value.
    void typed();
    // An entry chosen in the chooser's list: it becomes the row's value.
    void putValue(int row, const QString& text);
    // The validate button: the trimmed text becomes the row's value and, when not
    // empty, joins the known values named by the row's label.
    void validate(int row, const QString& text);
    // The erase button: the row's value is emptied.
    void erase(int row);

    // The reference check box ticked: true when the idea has a reference to
    // show; otherwise the person is told (not again at once).
    bool referenceCanBeShown();

    static const QString kNoIndexMessage;
    static const QString kNoFieldMessage;
    static const QString kNoReferenceMessage;

private:
    // Sets a row's value and only the modified flag: the automatic save's delay
    // is not restarted.  False for the empty row after the last one.
    bool setValue(int row, const QString& value);

    IdeaWorkspace& m_ws;
};

} // namespace velarin
