#pragma once
// The clipboard commands' view of a plain multi-line text box.
#include "core/mainwindow/EditCommand.h"

class QPlainTextEdit;

namespace velarin::ui {

class PlainBoxEditControl : public EditControl {
public:
    explicit PlainBoxEditControl(QPlainTextEdit& box) : m_box(box) {}

    ControlKind kind() const override { return ControlKind::TextBox; }
    QString text() const override;
    QString selectedText() const override;
    void replaceSelection(const QString& text) override;
    void select(int start, int length) override;

private:
    QPlainTextEdit& m_box;
};

} // namespace velarin::ui
