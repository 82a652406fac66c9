#pragma once
// The clipboard commands of every "Edition" menu: cut, copy, paste, paste with
// link, delete and select all, on one control of a window.  The windows give the
// control and the clipboard through the two small interfaces below, so that the
// rules hold whatever the kind of control.
#include "core/shell/Interaction.h"

#include <QString>

namespace velarin {

enum class ControlKind { RichText, TextBox, List };

// A control that the commands act on.  Positions count characters of text().
class EditControl {
public:
    virtual ~EditControl() = default;
    virtual ControlKind kind() const = 0;
    virtual QString text() const = 0;
    virtual QString selectedText() const = 0;
    // Rich-text controls only: the selection as RTF; replacing it by RTF.
    virtual QString selectedRtf() const { return {}; }
    virtual void replaceSelectionRtf(const QString& rtf) { replaceSelection(rtf); }
    virtual void replaceSelection(const QString& text) = 0;
    virtual void select(int start, int length) = 0;
    // The control's place for links made by other programs.
    virtual QString linkTopic() const { return {}; }
    virtual QString linkItem() const { return {}; }
    // Makes the control follow another program's item; an error text, empty on success.
    virtual QString setAutomaticLink(const QString& application, const QString& topic,
                                     const QString& item)
    {
        (void)application, (void)topic, (void)item;
        return QStringLiteral("Liaison impossible");
    }
    virtual void closeLink() {}
};

// What the clipboard holds, in the formats the commands use.
struct ClipboardContent {
    QString text;
    QString rtf;
    QString link; // "application|topic!item"

    bool operator==(const ClipboardContent&) const = default;
};

class EditClipboard {
public:
    virtual ~EditClipboard() = default;
    virtual ClipboardContent content() const = 0;
    // Empties the clipboard, then puts every non-empty format of content.
    virtual void put(const ClipboardContent& content) = 0;
};

class EditCommand {
public:
    enum Code { Cut = 0, Copy = 1, Paste = 2, PasteLink = 3, Delete = 4, SelectAll = 5 };

    // Runs one command; true when the control's content changed.
    static bool run(EditControl& control, EditClipboard& clipboard, int command, int maxLength,
                    Interaction& ui);

    static inline const QString kTruncationQuestion = QStringLiteral(
        "Le texte de l'idée sera trop grand après collage, et sera tronqué.\r\n"
        "Voulez-vous poursuivre tout de même l'opération de collage?");

    // "Velarin|topic!item", what a copy offers other programs to link to.
    static QString linkDescriptor(const EditControl& control);

private:
    static bool cut(EditControl& control, EditClipboard& clipboard);
    static void copy(EditControl& control, EditClipboard& clipboard);
    static bool paste(EditControl& control, EditClipboard& clipboard, int maxLength,
                      Interaction& ui);
    static bool pasteLink(EditControl& control, EditClipboard& clipboard, Interaction& ui);
    static void selectAll(EditControl& control);
};

// Joins the lines of a pasted text that were broken inside a sentence: a line
// break (CR LF, or a line feed alone) stays at the very start of the text and
// after "," "." ";" ":" "?" "!" or a line feed; every other break is removed.
QString joinBrokenLines(const QString& text);

} // namespace velarin
