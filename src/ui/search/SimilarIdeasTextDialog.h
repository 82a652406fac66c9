#pragma once
// "PtitEdit": the small text-entry window, a multi-line box that starts as
// "[Pas de texte]" and "&Continuer", shown modally with its caller's caption.
#include <QDialog>

class QPlainTextEdit;

namespace velarin::ui {

class SimilarIdeasTextDialog : public QDialog {
public:
    explicit SimilarIdeasTextDialog(const QString& caption, QWidget* parent = nullptr);
    // The text typed; empty when the window was closed or left unchanged.
    QString typedText() const;

private:
    QPlainTextEdit* m_text = nullptr;
};

} // namespace velarin::ui
