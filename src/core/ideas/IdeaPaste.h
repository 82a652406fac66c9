#pragma once
// "Coller l'i&dée": an idea read from the clipboard fills the idea of the same
// identifier (after a question) or a new idea that takes that identifier, so
// that ideas travel between bases and between running copies of the program.
#include "core/ideas/IdeaClipboardText.h"

namespace velarin {

class IdeaWorkspace;

class ErrorReporter;

// Rich text of one paragraph per line of plain text; empty for an empty text.
QString richTextOf(const QString& plain);
// Whether a title and a text go into the main window's boxes as they are.
bool fitsIdeaBoxes(const QString& title, const QString& text);
// The window's own question before a paste that its boxes cut; true on Yes.
bool agreesToCut(ErrorReporter& errors);

class IdeaPaste {
public:
    explicit IdeaPaste(IdeaWorkspace& ws) : m_ws(ws) {}

    // The clipboard's private form when it holds one, else its text.  True when
    // an idea was filled.
    bool paste(const QString& text, const QByteArray& privateForm);

    static inline const QString kReplace =
        QStringLiteral("L'idée existe déjà. Voulez-vous la remplacer par l'idée du presse-papiers?");
    static inline const QString kRefused = QStringLiteral(
        "L'idée est verrouillée, protégée ou occupée: elle ne peut recevoir l'idée du presse-papiers.");

private:
    std::optional<ClipboardIdea> readClipboard(const QString& text, const QByteArray& privateForm);
    bool ideaExists(const QString& id);
    // Whether the idea shown may be written now; the notice when it may not.
    bool editable();
    // Whether the idea goes into the window's boxes, cut to them when the
    // person agrees.
    bool fitsTheWindow(ClipboardIdea& idea);
    void fill(const ClipboardIdea& idea);
    // A value cut to the size of its field of table "Idée" (none for a memo).
    QString fitted(const QString& field, const QString& value);

    IdeaWorkspace& m_ws;
};

} // namespace velarin
