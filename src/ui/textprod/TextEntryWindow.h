#pragma once
// "PtitEdit": the small text-entry window, a multi-line box that starts as
// "[Pas de texte]", "&Continuer" and an "&Edition" menu, shown modally with
// its caller's caption.
#include "ui/mainwindow/SecondaryEditActions.h"

#include <QDialog>

class QPlainTextEdit;

namespace velarin::ui {

class TextEntryWindow : public QDialog {
public:
    TextEntryWindow(const QString& caption, const SecondaryEditActions::Services& services,
                    QWidget* parent = nullptr);
    // The text typed; empty when the window was closed or left unchanged.
    QString typedText() const;

private:
    QPlainTextEdit* m_text = nullptr;
};

} // namespace velarin::ui
