// Character and paragraph formatting of the title and the text, the colour,
// the character dialog and the formatting tool bar.
#include "core/mainwindow/ParagraphFormatting.h"
#include "core/shell/LeadingNumber.h"
#include "ui/mainwindow/CharacterDialog.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/richtext/RichTextBox.h"
#include "ui/shell/WindowUtils.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <QToolButton>

#include <type_traits>

namespace velarin::ui {

namespace {

using C = MainCommand;

// The sizes offered in the list. refreshFormatBar may still show a size that is not among them as
// the edit text.
const int kFontSizes[] = {8, 10, 12, 14, 16, 20, 24, 32, 36, 42, 48};

// Bold, italic, strikethrough and underline, in the order of the toggles.
using FlagSetter = void (RichTextBox::*)(bool);
// Member-function tables indexed 0 to 3 in the order of the toggles. applyToggle and
// chooseCharacter pick a setter by that index. kSelectionFlags acts on the selection and
// kBaseFlags on the whole box.
const FlagSetter kSelectionFlags[] = {&RichTextBox::setSelBold, &RichTextBox::setSelItalic,
                                      &RichTextBox::setSelStrikeThru, &RichTextBox::setSelUnderline};
const FlagSetter kBaseFlags[] = {&RichTextBox::setBaseBold, &RichTextBox::setBaseItalic,
                                 &RichTextBox::setBaseStrikeThru, &RichTextBox::setBaseUnderline};

// A character attribute goes to the box's selection, or to the whole box when
// nothing is selected.
template <typename Value>
void applyAttribute(RichTextBox* box, void (RichTextBox::*onSelection)(Value),
                    void (RichTextBox::*onBase)(Value), std::type_identity_t<Value> value)
{
    (box->*(box->hasSelection() ? onSelection : onBase))(value);
}

} // namespace

// The font families are sorted without regard to case. An index of -1 leaves both edit fields
// blank until refreshFormatBar writes into them.
void MainWindow::fillFontLists()
{
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    m_fontName->addItems(families);
    for (int size : kFontSizes)
        m_fontSize->addItem(QString::number(size));
    m_fontName->setCurrentIndex(-1);
    m_fontSize->setCurrentIndex(-1);
}

// Runs on focus-in and on each tick of Minuterie1. With no focused box, the whole bar is disabled
// and the toggles are cleared. Otherwise it starts from the box's base font and, if text is
// selected, takes the selection's size and four flags. It takes the selection's font family only
// when that name is not empty.
void MainWindow::refreshFormatBar()
{
    const bool focused = m_focus != FocusedBox::None;
    m_fontName->setEnabled(focused);
    m_fontSize->setEnabled(focused);
    for (QToolButton* toggle : m_toggles) {
        toggle->setEnabled(focused);
        if (!focused)
            toggle->setChecked(false);
    }
    if (!focused)
        return;
    const RichTextBox* box = commandBox();
    QFont font = box->baseFont();
    if (box->hasSelection()) {
        const CharFormat selection = box->selAttributes();
        if (!selection.fontName.isEmpty())
            font.setFamilies({selection.fontName});
        font.setPointSizeF(selection.pointSize);
        font.setBold(selection.bold);
        font.setItalic(selection.italic);
        font.setStrikeOut(selection.strikeThru);
        font.setUnderline(selection.underline);
    }
    // setEditText is not a typing edit, so the textEdited handler does not mark the idea modified.
    m_fontName->setEditText(font.family());
    m_fontSize->setEditText(QString::number(font.pointSizeF()));
    const bool states[] = {font.bold(), font.italic(), font.strikeOut(), font.underline()};
    for (int i = 0; i < 4; ++i)
        m_toggles[i]->setChecked(states[i]);
}

// Does nothing with no focused box or an empty name. The focus goes back to the box so typing can
// continue there.
void MainWindow::applyFontName(const QString& name)
{
    if (m_focus == FocusedBox::None || name.isEmpty())
        return;
    RichTextBox* box = commandBox();
    applyAttribute(box, &RichTextBox::setSelFontName, &RichTextBox::setBaseFontName, name);
    m_host->markModified();
    box->setFocus();
}

void MainWindow::applyFontSize(const QString& size)
{
    // The size is what leadingNumber reads from the text, and it must be above zero. A text that
    // gives 0 or less, or an empty text, changes nothing.
    const double points = leadingNumber(size);
    if (m_focus == FocusedBox::None || size.isEmpty() || points <= 0)
        return;
    RichTextBox* box = commandBox();
    applyAttribute(box, &RichTextBox::setSelFontSize, &RichTextBox::setBaseFontSize, points);
    m_host->markModified();
    box->setFocus();
}

// Bold, italic, strikethrough and underline, in the order of the toggles.
void MainWindow::applyToggle(int which, bool on)
{
    // "which" is the toggle index 0 to 3, and "on" is its new checked state.
    if (m_focus == FocusedBox::None)
        return;
    applyAttribute(commandBox(), kSelectionFlags[which], kBaseFlags[which], on);
    m_host->markModified();
}

// The dialog starts at the selection's colour, or at the box's background when nothing is
// selected. If the person cancels, nothing changes.
void MainWindow::chooseColour()
{
    if (m_focus == FocusedBox::None)
        return;
    RichTextBox* box = commandBox();
    QColorDialog dialog(box->hasSelection() ? box->selColor() : box->backColor(), this);
    dialog.setObjectName(QStringLiteral("Couleur"));
    if (showModal(&dialog) != QDialog::Accepted)
        return;
    const QColor colour = dialog.selectedColor();
    if (box->hasSelection()) {
        box->setSelColor(colour);
    } else {
        m_title->setBackColor(colour);
        m_text->setBackColor(colour);
    }
    m_host->markModified();
}

void MainWindow::chooseCharacter()
{
    if (m_focus == FocusedBox::None)
        return;
    RichTextBox* box = commandBox();
    // The dialog starts from the font at the cursor when text is selected, else from the box's
    // base font. Either way it starts from the selection's colour.
    CharacterDialog dialog(box->hasSelection() ? box->currentFont() : box->baseFont(), box->selColor(), this);
    dialog.setObjectName(QStringLiteral("Caractere"));
    if (showModal(&dialog) != QDialog::Accepted)
        return;
    // The undo copy is always of the text box, even when the title is being formatted. It is taken
    // only after the dialog is accepted, and with the font caption.
    m_undo.take(m_text->rtf(), TextUndo::kFontCaption);
    action(C::Undo)->setText(m_undo.caption());
    const QFont font = dialog.selectedFont();
    applyAttribute(box, &RichTextBox::setSelFontName, &RichTextBox::setBaseFontName, font.family());
    applyAttribute(box, &RichTextBox::setSelFontSize, &RichTextBox::setBaseFontSize, font.pointSizeF());
    const bool flags[] = {font.bold(), font.italic(), font.strikeOut(), font.underline()};
    for (int i = 0; i < 4; ++i)
        applyAttribute(box, kSelectionFlags[i], kBaseFlags[i], flags[i]);
    // The colour always goes to the selection, unlike the font attributes, which fall back to the
    // whole box.
    box->setSelColor(dialog.selectedColour());
    m_host->markModified();
}

// Always on the selected paragraphs of the text.
void MainWindow::formatParagraphs(MainCommand command)
{
    // Reads the present format of the selected paragraphs first. "Indented" keeps the right and
    // first-line indents and computes the new left indent from the current left indent and tab
    // stops. Any other command returns without marking the idea modified.
    const ParagraphFormat present = m_text->selParagraphFormat();
    switch (command) {
    case C::ParagraphNormal:
        m_text->setSelIndents(0, 0, 0);
        m_text->setSelBullet(false);
        m_text->setSelAlignment(Alignment::Left);
        break;
    case C::ParagraphIndented:
        m_text->setSelIndents(ParagraphFormatting::indentedLeft(present.leftIndent, present.tabStops),
                              present.rightIndent, present.firstLineIndent);
        break;
    case C::ParagraphBullet:
        m_text->setSelBullet(true);
        break;
    case C::ParagraphLeft:
        m_text->setSelAlignment(Alignment::Left);
        break;
    case C::ParagraphCenter:
        m_text->setSelAlignment(Alignment::Center);
        break;
    case C::ParagraphRight:
        m_text->setSelAlignment(Alignment::Right);
        break;
    default:
        return;
    }
    m_host->markModified();
}

void MainWindow::updateFormatMenu()
{
    // The paragraph submenu is found by its object name. Its enabling follows formatMenuState
    // alone, while the character and colour entries also need the command to be available. The
    // colour entry's caption also comes from the state.
    const FormatMenuState s = formatMenuState(m_focus, !commandBox()->hasSelection());
    action(C::FormatCharacter)->setEnabled(s.character && isCommandAvailable(C::FormatCharacter));
    if (auto* paragraph = m_formatMenu->findChild<QMenu*>(QStringLiteral("MnuParagraph")))
        paragraph->menuAction()->setEnabled(s.paragraph);
    action(C::Colour)->setEnabled(s.colour && isCommandAvailable(C::Colour));
    action(C::Colour)->setText(s.colourCaption);
}

} // namespace velarin::ui
