// The "&Edition" menu of the secondary windows: what it offers as it opens,
// in normal and read-only mode, and its commands on the text-entry window.
#include "support/ScriptedInteraction.h"
#include "ui/mainwindow/SecondaryEditActions.h"
#include "ui/sql/PlainBoxEditControl.h"
#include "ui/textprod/TextEntryWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace velarin::test {
namespace {

// Keeps the clipboard content in memory: the menu reads held, and cut or copy write into it, so no
// case touches the desktop clipboard.
struct HeldClipboard : EditClipboard {
    ClipboardContent held;
    ClipboardContent content() const override { return held; }
    void put(const ClipboardContent& content) override { held = content; }
};

TEST(SecondaryEditMenu, EntriesFollowSelectionClipboardAndReadOnlyMode)
{
    struct Case {
        bool readOnly;
        QString text;
        bool selectAll;
        ClipboardContent clip;
        std::array<bool, 6> offered; // cut, copy, paste, paste with link, delete, select all
    };
    // Only link fills the third field, and paste with link is offered only with that content in a
    // box that is not read-only.
    const ClipboardContent none;
    const ClipboardContent text{"collé", {}, {}};
    const ClipboardContent link{"collé", {}, "Velarin|Texte!Idée"};
    // Without a selection, cut, copy and delete stay off. Read-only mode allows only copy and
    // select all, and an empty box offers nothing.
    const Case cases[] = {
        {false, "", false, none, {false, false, false, false, false, false}},
        {false, "abc", false, text, {false, false, true, false, false, true}},
        {false, "abc", true, link, {true, true, true, true, true, true}},
        {true, "abc", true, link, {false, true, false, false, false, true}},
        {true, "", false, text, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // The box holds the case's text, and selectAll decides whether there is a selection to
        // cut, copy or delete.
        QPlainTextEdit box(c.text);
        if (c.selectAll)
            box.selectAll();
        HeldClipboard clipboard;
        clipboard.held = c.clip;
        ScriptedInteraction ui;
        QMenu menu;
        ui::SecondaryEditActions entries(&menu, std::make_unique<ui::PlainBoxEditControl>(box),
                                         SecondaryEditWindow::Configuration, {clipboard, ui, c.readOnly});
        // Emitting aboutToShow makes the entries update their enabled state, as when the user
        // opens the menu.
        Q_EMIT menu.aboutToShow();
        std::array<bool, 6> offered{};
        for (int code = 0; code < 6; ++code)
            offered[size_t(code)] = entries.entry(code)->isEnabled();
        EXPECT_EQ(offered, c.offered) << "read-only " << c.readOnly << ", text '" << c.text.toStdString() << "'";
    }
}

TEST(SecondaryEditMenu, TheTextEntryWindowsMenuActsOnItsBox)
{
    HeldClipboard clipboard;
    clipboard.held.text = "un texte collé";
    ScriptedInteraction ui;
    ui::TextEntryWindow window("Liens graphiques", {clipboard, ui, false});
    // The window names its edit entries MnuEdit0 to MnuEdit5, in the order of the captions checked
    // below.
    auto entry = [&window](int code) { return window.findChild<QAction*>(QStringLiteral("MnuEdit%1").arg(code)); };
    QStringList captions;
    for (int code = 0; code < 6; ++code)
        captions << entry(code)->text();
    EXPECT_EQ(captions, QStringList({"&Couper", "Co&pier", "C&oller", "Coller avec &Liaison", "E&ffacer",
                                     "To&ut sélectionner"}));
    entry(5)->trigger(); // the whole "[Pas de texte]"
    entry(2)->trigger(); // replaced by the clipboard's text
    // Accepting the window keeps the box's text, which is then read back through typedText.
    window.accept();
    EXPECT_EQ(window.typedText(), "un texte collé");
}

} // namespace
} // namespace velarin::test
