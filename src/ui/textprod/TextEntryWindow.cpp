/*
 * Shows a small modal editor whose text box starts as kNoTypedText, with an "&Edition" menu
 * working on that box and "&Continuer" accepting. After exec, typedText() gives the text or an
 * empty string.
 */
#include "ui/textprod/TextEntryWindow.h"

#include "core/search/SimilarIdeas.h"
#include "ui/sql/PlainBoxEditControl.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

TextEntryWindow::TextEntryWindow(const QString& caption, const SecondaryEditActions::Services& services,
                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PtitEdit"));
    setWindowTitle(caption);
    setModal(true);
    m_text = new QPlainTextEdit(kNoTypedText, this);
    m_text->setObjectName(QStringLiteral("Texte"));
    auto* next = new QPushButton(QStringLiteral("&Continuer"), this);
    next->setObjectName(QStringLiteral("CommandContinuer"));
    connect(next, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* edit = bar->addMenu(QStringLiteral("&Edition"));
    edit->setObjectName(QStringLiteral("MnuEdition"));
    // The edit actions get the menu and a control wrapping the text box; no pointer to them is
    // kept here.
    new SecondaryEditActions(edit, std::make_unique<PlainBoxEditControl>(*m_text), SecondaryEditWindow::TextEntry,
                             services);
    layout->addWidget(m_text);
    layout->addWidget(next);
    resize(420, 240);
}

QString TextEntryWindow::typedText() const
{
    const QString text = m_text->toPlainText();
    // Empty unless accepted and changed; the starting text with spaces around it still counts as
    // unchanged, while any other text is returned as typed, spaces included.
    return result() == Accepted && text.trimmed() != kNoTypedText ? text : QString();
}

} // namespace velarin::ui
