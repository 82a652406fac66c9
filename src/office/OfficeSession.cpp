/*
 * Answers each request from the program by dispatching on its verb to one operation on the office:
 * a desktop joined over a named pipe, the document attached for the conversation, and an
 * InsertionPoint that writes into it. Requests have an order: Connect must come first, and the
 * writing verbs need a document from Attach, Reopen or Place. Every UNO exception becomes a status
 * and French text in fault, which also drops the desktop or document when the office no longer
 * answers for them. The next request is then told the link is lost instead of using stale
 * references.
 */
#include "office/OfficeSession.h"

#include "office/InsertionPoint.h"
#include "office/Uno.h"

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <osl/file.hxx>

#include <QFileInfo>
#include <QStringList>

using namespace css;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace velarin::office {

namespace {

// The text is empty by default; IsOpen and Paragraphs carry their result in it.
OfficeMessage ok(const QString& text = {}) { return {OfficeStatus::Ok, text}; }

// The path is first made absolute against the current directory, because the office needs a full
// file URL.
OUString urlOf(const QString& path)
{
    OUString url;
    osl::FileBase::getFileURLFromSystemPath(toOUString(QFileInfo(path).absoluteFilePath()), url);
    return url;
}

// Gives an empty string when the URL cannot be turned into a system path.
QString pathOf(const OUString& url)
{
    OUString path;
    if (osl::FileBase::getSystemPathFromFileURL(url, path) != osl::FileBase::E_None)
        return {};
    return QFileInfo(toQString(path)).absoluteFilePath();
}

// Canonical paths resolve links and ".." so two spellings of one file match. canonicalFilePath is
// empty for a file that does not exist on disk, and then the two absolute paths are compared as
// text.
bool samePath(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return ca.isEmpty() || cb.isEmpty() ? QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath() : ca == cb;
}

} // namespace

// Defined here, where InsertionPoint is a complete type, because the unique_ptr member needs it to
// destroy the point.
OfficeSession::OfficeSession() = default;
OfficeSession::~OfficeSession() = default;

// The checks are ordered: Connect works without a desktop, every other verb needs one, and the
// verbs after Detach also need an attached document. Any verb that matches none of them falls
// through to insert.
OfficeMessage OfficeSession::answer(const OfficeMessage& request)
{
    const QString& verb = request.word;
    try {
        if (verb == OfficeVerb::Connect)
            return connect(request.text);
        if (!m_desktop.is())
            return {OfficeStatus::Lost, QStringLiteral("LibreOffice n'est pas joint.")};
        if (verb == OfficeVerb::IsOpen)
            return ok(findDocument(request.text).is() ? QStringLiteral("oui") : QStringLiteral("non"));
        if (verb == OfficeVerb::Attach || verb == OfficeVerb::Reopen)
            return attach(request.text, verb == OfficeVerb::Reopen);
        if (verb == OfficeVerb::Show)
            return show(request.text);
        if (verb == OfficeVerb::Terminate)
            return terminate();
        if (verb == OfficeVerb::Close)
            return close(request.text);
        // Finishing first leaves the view cursor after what was inserted. The office keeps the
        // document open; only the session lets go of it.
        if (verb == OfficeVerb::Detach) {
            if (m_point)
                m_point->finish();
            m_point.reset();
            m_document.clear();
            return ok();
        }
        if (!m_document.is())
            return {OfficeStatus::Lost, QStringLiteral("Aucun document n'est ouvert.")};
        if (verb == OfficeVerb::Place)
            return place(request.text);
        if (verb == OfficeVerb::Store)
            return store();
        if (verb == OfficeVerb::Paragraphs)
            return listParagraphs();
        if (verb == OfficeVerb::Undo) {
            Reference<document::XUndoManagerSupplier>(m_document, UNO_QUERY_THROW)->getUndoManager()->undo();
            return ok();
        }
        return insert(request);
    } catch (const connection::NoConnectException&) {
        return {OfficeStatus::Absent, QStringLiteral("LibreOffice n'accepte pas de liaison sur ce canal.")};
    } catch (const uno::Exception& e) {
        return fault(toQString(e.Message));
    }
}

// Each probe that throws counts as a dead office or document. A lost office clears all three
// references; a lost document clears the document and the point but keeps the desktop. Otherwise
// the answer is Failed, e.g. "LibreOffice a refusé l'opération (document fermé)".
OfficeMessage OfficeSession::fault(const QString& what)
{
    // Is the office still there, and the document in it?
    bool officeAlive = false;
    try {
        officeAlive = m_desktop.is() && m_desktop->getComponents().is();
    } catch (const uno::Exception&) {
    }
    if (!officeAlive) {
        m_desktop.clear();
        m_document.clear();
        m_point.reset();
        return {OfficeStatus::Lost, QStringLiteral("LibreOffice a été fermé ou ne répond plus.")};
    }
    bool documentAlive = false;
    try {
        documentAlive = m_document.is() && m_document->getCurrentController().is();
    } catch (const uno::Exception&) {
    }
    // A session with no document attached skips this test and ends as Failed.
    if (m_document.is() && !documentAlive) {
        m_document.clear();
        m_point.reset();
        return {OfficeStatus::Lost, QStringLiteral("Le document a été fermé dans LibreOffice.")};
    }
    return {OfficeStatus::Failed, QStringLiteral("LibreOffice a refusé l'opération (") + what + u')'};
}

OfficeMessage OfficeSession::connect(const QString& pipe)
{
    // An office already joined that still answers is kept.
    if (m_desktop.is()) {
        // Only a RuntimeException (DisposedException among them) marks the old link as stale.
        // Other exceptions reach answer unchanged.
        try {
            m_desktop->getComponents();
            return ok();
        } catch (const uno::RuntimeException&) {
            m_desktop.clear();
            m_document.clear();
            m_point.reset();
        }
    }
    // The local context is bootstrapped once and kept across reconnections.
    if (!m_local.is())
        m_local = cppu::defaultBootstrap_InitialComponentContext();
    const Reference<bridge::XUnoUrlResolver> resolver = bridge::UnoUrlResolver::create(m_local);
    // For the pipe "velarin" the resolved URL is
    // "uno:pipe,name=velarin;urp;StarOffice.ComponentContext".
    const Reference<uno::XComponentContext> remote(
        resolver->resolve(toOUString(QStringLiteral("uno:pipe,name=") + pipe + QStringLiteral(";urp;StarOffice.ComponentContext"))),
        UNO_QUERY_THROW);
    m_desktop = frame::Desktop::create(remote);
    return ok();
}

Reference<frame::XModel> OfficeSession::findDocument(const QString& path)
{
    // Components that are not models, or that have an empty URL because they were never saved, are
    // skipped. The first match wins.
    const Reference<container::XEnumeration> all = m_desktop->getComponents()->createEnumeration();
    while (all->hasMoreElements()) {
        const Reference<frame::XModel> model(all->nextElement(), UNO_QUERY);
        if (model.is() && !model->getURL().isEmpty() && samePath(pathOf(model->getURL()), path))
            return model;
    }
    return {};
}

Reference<frame::XModel> OfficeSession::load(const QString& path, bool hidden)
{
    const Reference<frame::XComponentLoader> loader(m_desktop, UNO_QUERY_THROW);
    // The "_default" target with search flags 0 lets the desktop pick the frame. Hidden decides
    // whether a window is shown. A component that is not a model throws.
    return Reference<frame::XModel>(
        loader->loadComponentFromURL(urlOf(path), OUString("_default"), 0, properties({{"Hidden", Any(hidden)}})),
        UNO_QUERY_THROW);
}

OfficeMessage OfficeSession::attach(const QString& path, bool reopen)
{
    // The old point is dropped before anything can fail, so a failed attach leaves no point
    // behind.
    m_point.reset();
    m_document = findDocument(path);
    // A document closed meanwhile is opened again and written at its end.
    const bool atEnd = reopen || !m_document.is();
    if (!m_document.is()) {
        if (!reopen)
            return {OfficeStatus::Lost, QStringLiteral("Le document n'est pas ouvert dans LibreOffice.")};
        m_document = load(path, false);
    }
    if (!Reference<text::XTextDocument>(m_document, UNO_QUERY).is())
        return {OfficeStatus::Failed, QStringLiteral("Le document ouvert dans LibreOffice n'est pas un texte.")};
    m_point = std::make_unique<InsertionPoint>(m_document, atEnd);
    return ok();
}

OfficeMessage OfficeSession::show(const QString& path)
{
    Reference<frame::XModel> model = findDocument(path);
    if (!model.is())
        model = load(path, false);
    const Reference<frame::XFrame> frame = model->getCurrentController()->getFrame();
    const Reference<awt::XWindow> window = frame->getContainerWindow();
    // toFront is only called when the container window is a top window; activating the frame and
    // focusing still happen.
    if (const Reference<awt::XTopWindow> top{window, UNO_QUERY}; top.is())
        top->toFront();
    frame->activate();
    window->setFocus();
    return ok();
}

// The index goes through toInt, so text that is not a number counts as 0. Body elements are
// counted from 0.
OfficeMessage OfficeSession::place(const QString& index)
{
    const Reference<text::XTextDocument> text(m_document, UNO_QUERY_THROW);
    const Reference<container::XEnumerationAccess> body(text->getText(), UNO_QUERY_THROW);
    const Reference<container::XEnumeration> paragraphs = body->createEnumeration();
    for (int i = 0; paragraphs->hasMoreElements(); ++i) {
        const Reference<text::XTextContent> paragraph(paragraphs->nextElement(), UNO_QUERY_THROW);
        if (i != index.toInt())
            continue;
        Reference<text::XTextViewCursorSupplier> views(m_document->getCurrentController(), UNO_QUERY_THROW);
        // The view cursor must move before the InsertionPoint is built, because a point that is
        // not at the end starts from the view cursor.
        views->getViewCursor()->gotoRange(paragraph->getAnchor()->getEnd(), false);
        m_point = std::make_unique<InsertionPoint>(m_document, false);
        return ok();
    }
    // An index past the last element, e.g. 5 in a body of 3, ends here.
    return {OfficeStatus::Failed, QStringLiteral("Le document n'a pas de paragraphe ") + index + u'.'};
}

OfficeMessage OfficeSession::listParagraphs()
{
    const Reference<text::XTextDocument> text(m_document, UNO_QUERY_THROW);
    const Reference<container::XEnumerationAccess> body(text->getText(), UNO_QUERY_THROW);
    const Reference<container::XEnumeration> paragraphs = body->createEnumeration();
    QStringList lines;
    while (paragraphs->hasMoreElements()) {
        // Gives one tab-separated line per body element, such as "Heading 1\t1.\tIntroduction".
        // The label is whatever ListLabelString holds.
        const Reference<text::XTextRange> paragraph(paragraphs->nextElement(), UNO_QUERY_THROW);
        const Reference<beans::XPropertySet> props(paragraph, UNO_QUERY_THROW);
        OUString style;
        OUString label;
        props->getPropertyValue(OUString("ParaStyleName")) >>= style;
        props->getPropertyValue(OUString("ListLabelString")) >>= label;
        lines << toQString(style) + u'\t' + toQString(label) + u'\t' + toQString(paragraph->getString());
    }
    return ok(lines.join(u'\n'));
}

OfficeMessage OfficeSession::close(const QString& path)
{
    const Reference<util::XCloseable> document(findDocument(path), UNO_QUERY);
    if (!document.is())
        return {OfficeStatus::Failed, QStringLiteral("Le document n'est pas ouvert dans LibreOffice.")};
    // The modified flag is cleared before close(true), so the document is closed without keeping
    // its changes.
    if (const Reference<util::XModifiable> modified{document, UNO_QUERY}; modified.is())
        modified->setModified(false);
    // The session's references are dropped even when the closed document is not the attached one.
    m_point.reset();
    m_document.clear();
    document->close(true);
    return ok();
}

OfficeMessage OfficeSession::terminate()
{
    // Documents left modified are closed unsaved: only scripts and tests ask this.
    const Reference<container::XEnumeration> all = m_desktop->getComponents()->createEnumeration();
    while (all->hasMoreElements())
        if (const Reference<util::XModifiable> modified{all->nextElement(), UNO_QUERY}; modified.is())
            modified->setModified(false);
    m_point.reset();
    m_document.clear();
    // The member is cleared before terminate is called. If the call throws, fault then finds no
    // desktop and answers Lost.
    const Reference<frame::XDesktop2> desktop = m_desktop;
    m_desktop.clear();
    desktop->terminate();
    return ok();
}

OfficeMessage OfficeSession::store()
{
    // Saves the document under its own URL and in its current format.
    Reference<frame::XStorable>(m_document, UNO_QUERY_THROW)->store();
    return ok();
}

OfficeMessage OfficeSession::insert(const OfficeMessage& request)
{
    // A document closed meanwhile is noticed here, before its text is touched:
    // the office answers for a closed document, not always for its text.
    if (!m_document->getCurrentController().is())
        return fault(QStringLiteral("document fermé"));
    // Each writing verb maps to one InsertionPoint call. An unknown verb gives "Demande inconnue :
    // " followed by the verb.
    const QString& verb = request.word;
    if (verb == OfficeVerb::Paragraph)
        m_point->newParagraph();
    else if (verb == OfficeVerb::Style)
        m_point->applyStyle(request.text);
    else if (verb == OfficeVerb::Number)
        m_point->number();
    else if (verb == OfficeVerb::Rtf)
        m_point->insertRtf(request.text);
    else if (verb == OfficeVerb::Text)
        m_point->insertText(request.text);
    else
        return {OfficeStatus::Failed, QStringLiteral("Demande inconnue : ") + verb};
    return ok();
}

} // namespace velarin::office
