#pragma once
// Where a send writes in a document of the office: a text cursor that starts at
// the view cursor (where the person is writing) or at the end of the text, and
// moves on with what is inserted.  Titles take the built-in heading styles by
// their programmatic names and the numbering of the document's outline, or,
// when its outline has no numbers, that of a list style of ours that leaves
// the person's own headings as they are.
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/document/XUndoManager.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include <QSet>
#include <QString>

#include <optional>

namespace velarin::office {

class InsertionPoint {
public:
    InsertionPoint(const css::uno::Reference<css::frame::XModel>& document, bool atEnd);
    ~InsertionPoint();
    InsertionPoint(const InsertionPoint&) = delete;
    InsertionPoint& operator=(const InsertionPoint&) = delete;

    void newParagraph();
    void applyStyle(const QString& name);
    void number();
    void insertRtf(const QString& rtf);
    void insertText(const QString& text);
    // The end of a conversation: the view cursor stands after what was inserted.
    void finish();

    static inline const QString kHeadingList = QStringLiteral("Velarin titres");

private:
    css::uno::Reference<css::beans::XPropertySet> paragraph() const;
    void lockViews();
    void unlockViews();
    css::uno::Reference<css::document::XUndoManager> undo() const;
    // N for the programmatic name "Heading N", 0 for other styles.
    static int headingLevel(const QString& style);
    // The document's outline numbers its headings (read once).
    bool outlineNumbered();
    bool readOutlineNumbered() const;
    // The styles of a send exist in the document (looked up once each).
    void ensureParagraphStyle(const QString& name);
    void ensureHeadingList();

    css::uno::Reference<css::frame::XModel> m_document;
    css::uno::Reference<css::text::XText> m_text;
    css::uno::Reference<css::text::XTextCursor> m_cursor;
    int m_breaks = 0;
    bool m_changed = false; // something was inserted or formatted
    bool m_locked = false;
    QSet<QString> m_styles;     // paragraph styles known to exist
    bool m_headingList = false; // the list style of the headings exists  // the document's views wait for the end of the send
    std::optional<bool> m_outlineNumbered;
    int m_level = 0; // the heading level of the paragraph being written; 0 when none
};

} // namespace velarin::office
