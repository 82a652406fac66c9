/*
 * Forwards each EditControl call to the RichTextBox it holds by reference, so the box must outlive
 * this object; kind() always reports ControlKind::RichText.
 */
#pragma once
// The clipboard commands' view of a rich-text box.
#include "core/mainwindow/EditCommand.h"

namespace velarin {

class RichTextBox;

class RichBoxEditControl : public EditControl {
public:
    explicit RichBoxEditControl(RichTextBox& box) : m_box(box) {}

    ControlKind kind() const override { return ControlKind::RichText; }
    QString text() const override;
    QString selectedText() const override;
    QString selectedRtf() const override;
    void replaceSelectionRtf(const QString& rtf) override;
    void replaceSelection(const QString& text) override;
    void select(int start, int length) override;

private:
    RichTextBox& m_box;
};

} // namespace velarin
