/*
 * Inserts content into an office text document through UNO, at a cursor placed either at the end
 * of the document's text or at the end of the current view selection. Each inserting method marks
 * the point changed and calls lockViews first; this locks the controllers and opens one undo
 * context that unlockViews closes, so a whole send is one undo step. m_level tracks whether the
 * current paragraph is a heading: applyStyle sets it from the style name, newParagraph resets it,
 * and number numbers it. finish trims a trailing empty paragraph, unlocks, and moves the view
 * cursor past the insertion; the destructor unlocks when finish was not reached.
 */
#include "office/InsertionPoint.h"

#include "office/Uno.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexReplace.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/NumberingType.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/LabelFollow.hpp>
#include <com/sun/star/text/PositionAndSpaceMode.hpp>
#include <com/sun/star/text/XChapterNumberingSupplier.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>

#include <QDir>
#include <QTemporaryFile>
#include <QUrl>

using namespace css;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

namespace velarin::office {

namespace {

// Throws when the document has no style families or lacks that family.
Reference<container::XNameContainer> styleFamily(const Reference<frame::XModel>& document, const OUString& family)
{
    Reference<style::XStyleFamiliesSupplier> families(document, UNO_QUERY_THROW);
    return Reference<container::XNameContainer>(families->getStyleFamilies()->getByName(family), UNO_QUERY_THROW);
}


} // namespace

// With atEnd, the cursor sits at the end of the document's main text; otherwise it sits at the end
// of the view selection, inside whatever text holds that selection.
InsertionPoint::InsertionPoint(const Reference<frame::XModel>& document, bool atEnd) : m_document(document)
{
    if (atEnd) {
        Reference<text::XTextDocument> text(document, UNO_QUERY_THROW);
        m_text = text->getText();
        m_cursor = m_text->createTextCursor();
        m_cursor->gotoEnd(false);
        return;
    }
    Reference<text::XTextViewCursorSupplier> views(document->getCurrentController(), UNO_QUERY_THROW);
    const Reference<text::XTextRange> view(views->getViewCursor(), UNO_QUERY_THROW);
    m_text = view->getText();
    m_cursor = m_text->createTextCursorByRange(view->getEnd());
}

InsertionPoint::~InsertionPoint()
{
    // Exceptions are swallowed because a destructor must not throw; the call matters only when
    // finish has not unlocked already.
    try {
        unlockViews();
    } catch (const uno::Exception&) {
    }
}

Reference<document::XUndoManager> InsertionPoint::undo() const
{
    return Reference<document::XUndoManagerSupplier>(m_document, UNO_QUERY_THROW)->getUndoManager();
}

void InsertionPoint::lockViews()
{
    // The document's windows follow once the send is over, not at each step,
    // and the person undoes the whole send at once.
    if (m_locked)
        return;
    m_document->lockControllers();
    m_locked = true;
    undo()->enterUndoContext(OUString("Velarin"));
}

void InsertionPoint::unlockViews()
{
    if (!m_locked)
        return;
    // The flag is cleared before the calls, so a throw here does not make the destructor try
    // again.
    m_locked = false;
    undo()->leaveUndoContext();
    m_document->unlockControllers();
}

Reference<beans::XPropertySet> InsertionPoint::paragraph() const
{
    return Reference<beans::XPropertySet>(m_cursor, UNO_QUERY_THROW);
}

int InsertionPoint::headingLevel(const QString& style)
{
    static const QString heading = QStringLiteral("Heading ");
    // E.g. "Heading 2" gives 2; a name without the prefix, or with no number after it, gives 0.
    return style.startsWith(heading) ? style.mid(heading.size()).toInt() : 0;
}

void InsertionPoint::newParagraph()
{
    m_changed = true;
    lockViews();
    // The cursor ends up in the new paragraph, which is the one paragraph() then edits.
    m_text->insertControlCharacter(m_cursor.get(), text::ControlCharacter::PARAGRAPH_BREAK, false);
    // Counted so that finish removes a trailing empty paragraph only when a break was inserted.
    ++m_breaks;
    // As when a person types, the paragraph after a heading is an ordinary one.
    if (m_level > 0) {
        const auto p = paragraph();
        p->setPropertyValue(OUString("ParaStyleName"), Any(OUString("Standard")));
        p->setPropertyValue(OUString("NumberingStyleName"), Any(OUString()));
        p->setPropertyValue(OUString("OutlineLevel"), Any(sal_Int16(0)));
        m_level = 0;
    }
}

void InsertionPoint::ensureParagraphStyle(const QString& name)
{
    // m_styles holds each name already handled, so each style is looked up at most once per
    // insertion point.
    if (m_styles.contains(name))
        return;
    m_styles.insert(name);
    const auto styles = styleFamily(m_document, OUString("ParagraphStyles"));
    if (styles->hasByName(toOUString(name)))
        return;
    Reference<lang::XMultiServiceFactory> factory(m_document, UNO_QUERY_THROW);
    Reference<style::XStyle> style(factory->createInstance(OUString("com.sun.star.style.ParagraphStyle")), UNO_QUERY_THROW);
    // An unknown name becomes a new style, inserted into the family before Standard is set as its
    // parent.
    styles->insertByName(toOUString(name), Any(style));
    style->setParentStyle(OUString("Standard"));
}

void InsertionPoint::applyStyle(const QString& name)
{
    m_changed = true;
    lockViews();
    ensureParagraphStyle(name);
    const auto p = paragraph();
    p->setPropertyValue(OUString("ParaStyleName"), Any(toOUString(name)));
    // A heading is one of the outline at its level, numbered only when the send asks it.
    m_level = headingLevel(name);
    if (m_level > 0) {
        p->setPropertyValue(OUString("OutlineLevel"), Any(static_cast<sal_Int16>(m_level)));
        // Any direct list style is cleared so the heading follows the outline; when the outline is
        // numbered, the number stays off until number() asks for it.
        p->setPropertyValue(OUString("NumberingStyleName"), Any(OUString()));
        if (outlineNumbered())
            p->setPropertyValue(OUString("NumberingIsNumber"), Any(false));
    }
}

bool InsertionPoint::outlineNumbered()
{
    // Read from the document once, then cached in the optional.
    if (!m_outlineNumbered)
        m_outlineNumbered = readOutlineNumbered();
    return *m_outlineNumbered;
}

bool InsertionPoint::readOutlineNumbered() const
{
    Reference<text::XChapterNumberingSupplier> chapters(m_document, UNO_QUERY_THROW);
    const Reference<container::XIndexReplace> rules = chapters->getChapterNumberingRules();
    for (sal_Int32 i = 0; i < rules->getCount(); ++i) {
        uno::Sequence<beans::PropertyValue> level;
        rules->getByIndex(i) >>= level;
        for (const beans::PropertyValue& p : std::as_const(level)) {
            sal_Int16 type = style::NumberingType::NUMBER_NONE;
            // Any outline level whose numbering type is not NUMBER_NONE makes the outline count as
            // numbered.
            if (p.Name == "NumberingType" && (p.Value >>= type) && type != style::NumberingType::NUMBER_NONE)
                return true;
        }
    }
    return false;
}

void InsertionPoint::ensureHeadingList()
{
    if (m_headingList)
        return;
    // Set first, so later calls skip the lookup even if this one throws.
    m_headingList = true;
    const auto lists = styleFamily(m_document, OUString("NumberingStyles"));
    if (lists->hasByName(toOUString(kHeadingList)))
        return;
    Reference<lang::XMultiServiceFactory> factory(m_document, UNO_QUERY_THROW);
    Reference<beans::XPropertySet> list(factory->createInstance(OUString("com.sun.star.style.NumberingStyle")), UNO_QUERY_THROW);
    lists->insertByName(toOUString(kHeadingList), Any(list));
    // 1., 1.1., 1.1.1. on every level, the number followed by a space.
    Reference<container::XIndexReplace> rules(list->getPropertyValue(OUString("NumberingRules")), UNO_QUERY_THROW);
    QString format;
    for (sal_Int32 i = 0; i < rules->getCount(); ++i) {
        // format grows with the level: i = 0 gives "%1%.", i = 1 gives "%1%.%2%.", so a
        // second-level heading shows as 1.1.
        format += QStringLiteral("%%1%.").arg(i + 1);
        const auto level = properties({{"ListFormat", Any(toOUString(format))},{"NumberingType", Any(style::NumberingType::ARABIC)},
                                       {"Suffix", Any(OUString("."))},
                                       {"ParentNumbering", Any(static_cast<sal_Int16>(i + 1))},
                                       {"PositionAndSpaceMode", Any(text::PositionAndSpaceMode::LABEL_ALIGNMENT)},
                                       {"LabelFollowedBy", Any(text::LabelFollow::SPACE)}});
        rules->replaceByIndex(i, Any(level));
    }
    // The edited rules take effect only when set back on the style.
    list->setPropertyValue(OUString("NumberingRules"), Any(rules));
}

void InsertionPoint::number()
{
    m_changed = true;
    lockViews();
    const int level = m_level;
    // A paragraph that is not a heading is left unnumbered, though the send still counts as a
    // change.
    if (level == 0)
        return;
    const auto p = paragraph();
    // With a numbered outline, the heading already carries its number and only needs it switched
    // on; otherwise the heading list supplies it at the zero-based level.
    if (!outlineNumbered()) {
        ensureHeadingList();
        p->setPropertyValue(OUString("NumberingStyleName"), Any(toOUString(kHeadingList)));
        p->setPropertyValue(OUString("NumberingLevel"), Any(static_cast<sal_Int16>(level - 1)));
    }
    p->setPropertyValue(OUString("NumberingIsNumber"), Any(true));
}

void InsertionPoint::insertRtf(const QString& rtf)
{
    m_changed = true;
    lockViews();
    // The text goes through a file of its own, never through the clipboard.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/velarin-XXXXXX.rtf"));
    // The RTF is written as Latin-1 bytes; the file is removed when file goes out of scope.
    if (!file.open() || file.write(rtf.toLatin1()) < 0 || !file.flush())
        throw uno::RuntimeException(OUString("temporary file"));
    // The paragraph where the text begins keeps its style and its number
    // (the style first: it would reset the number).
    static const uno::Sequence<OUString> kept = [] {
        uno::Sequence<OUString> names(4);
        names.getArray()[0] = OUString("ParaStyleName");
        names.getArray()[1] = OUString("NumberingStyleName");
        names.getArray()[2] = OUString("NumberingLevel");
        names.getArray()[3] = OUString("NumberingIsNumber");
        return names;
    }();
    const Reference<beans::XMultiPropertySet> before(m_cursor, UNO_QUERY_THROW);
    // Read before inserting; values without content are skipped further down.
    const uno::Sequence<Any> values = before->getPropertyValues(kept);
    Reference<document::XDocumentInsertable> insertable(m_cursor, UNO_QUERY_THROW);
    // The file is passed as a fully encoded file URL, read with the RTF import filter.
    insertable->insertDocumentFromURL(toOUString(QUrl::fromLocalFile(file.fileName()).toString(QUrl::FullyEncoded)),
                                      properties({{"FilterName", Any(OUString("Rich Text Format"))}}));
    // The cursor holds what was inserted; it goes on after it.
    const Reference<beans::XMultiPropertySet> first(m_text->createTextCursorByRange(m_cursor->getStart()), UNO_QUERY_THROW);
    // first marks the start of the insertion, in the paragraph that held the cursor; an empty
    // selection in m_cursor means nothing was inserted, so no paragraph end is joined.
    const bool inserted = !m_cursor->getString().isEmpty();
    // Every paragraph of the text takes the style of the insertion point.
    paragraph()->setPropertyValue(kept[0], values[0]);
    m_cursor->collapseToEnd();
    // The text's last paragraph end joins it to what followed the cursor, as a
    // paste does, instead of leaving an empty paragraph.
    if (inserted && Reference<text::XParagraphCursor>(m_cursor, UNO_QUERY_THROW)->isStartOfParagraph()) {
        // Selects the paragraph end just before the cursor and deletes it.
        m_cursor->goLeft(1, true);
        m_cursor->setString(OUString());
    }
    // In one call, without the values that the paragraph did not have.
    uno::Sequence<OUString> names(kept.getLength());
    uno::Sequence<Any> known(kept.getLength());
    sal_Int32 count = 0;
    // Index 0, the style, was set already; only the numbering values follow, on the first
    // paragraph.
    for (sal_Int32 i = 1; i < kept.getLength(); ++i) {
        if (!values[i].hasValue())
            continue;
        names.getArray()[count] = kept[i];
        known.getArray()[count++] = values[i];
    }
    names.realloc(count);
    known.realloc(count);
    // Applied after the style, so the style does not reset them.
    first->setPropertyValues(names, known);
}

void InsertionPoint::insertText(const QString& text)
{
    m_changed = true;
    lockViews();
    m_text->insertString(m_cursor.get(), toOUString(text), false);
}

void InsertionPoint::finish()
{
    // The empty paragraph that a send leaves last goes, as in the composed text,
    // and the person goes on writing after what was inserted.
    if (!m_changed)
        return;
    // last selects the whole paragraph where the cursor ends.
    Reference<text::XParagraphCursor> last(m_text->createTextCursorByRange(m_cursor->getEnd()), UNO_QUERY_THROW);
    last->gotoStartOfParagraph(false);
    last->gotoEndOfParagraph(true);
    // Deleting the break before that empty paragraph joins it to the one above.
    if (m_breaks > 0 && last->getString().isEmpty()) {
        last->collapseToStart();
        last->goLeft(1, true);
        last->setString(OUString());
    }
    unlockViews();
    Reference<text::XTextViewCursorSupplier> views(m_document->getCurrentController(), UNO_QUERY_THROW);
    // Reached only after a change; the view cursor lands at the end of last's range.
    views->getViewCursor()->gotoRange(last->getEnd(), false);
}

} // namespace velarin::office
