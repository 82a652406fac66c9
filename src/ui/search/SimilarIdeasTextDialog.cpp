/*
 * A modal dialog whose text box starts with the kNoTypedText placeholder. "&Continuer" accepts the
 * dialog, and typedText gives the text only when the dialog was accepted.
 */
#include "ui/search/SimilarIdeasTextDialog.h"

#include "core/search/SimilarIdeas.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin::ui {

SimilarIdeasTextDialog::SimilarIdeasTextDialog(const QString& caption, QWidget* parent) : QDialog(parent)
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
    layout->addWidget(m_text);
    layout->addWidget(next);
    resize(420, 240);
}

QString SimilarIdeasTextDialog::typedText() const
{
    const QString text = m_text->toPlainText();
    // Trimmed text equal to the placeholder counts as nothing typed, so an untouched box gives an
    // empty string.
    return result() == Accepted && text.trimmed() != kNoTypedText ? text : QString();
}

} // namespace velarin::ui
