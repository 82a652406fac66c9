#pragma once
// The helper's side of the live link: one connection to the person's office
// over its private pipe, the document of the conversation and its insertion
// point.  Each request is answered by a status and a French text; nothing here
// ever ends the helper on a fault of the office.
#include "core/textprod/OfficeProtocol.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <memory>

namespace velarin::office {

class InsertionPoint;

class OfficeSession {
public:
    OfficeSession();
    ~OfficeSession();

    OfficeMessage answer(const OfficeMessage& request);

private:
    OfficeMessage connect(const QString& pipe);
    OfficeMessage isOpen(const QString& path);
    OfficeMessage attach(const QString& path, bool reopen);
    OfficeMessage show(const QString& path);
    OfficeMessage place(const QString& index);
    OfficeMessage store();
    // Scripts and tests: a document or the whole office closed, unsaved.
    OfficeMessage close(const QString& path);
    OfficeMessage terminate();
    // The document's paragraphs, one a line: style, number and text, by tabs.
    OfficeMessage listParagraphs();
    OfficeMessage insert(const OfficeMessage& request);

    // The open document at path; empty when the office does not hold it.
    css::uno::Reference<css::frame::XModel> findDocument(const QString& path);
    css::uno::Reference<css::frame::XModel> load(const QString& path, bool hidden);
    // The answer to a request that threw: the office or the document is lost,
    // or the office refused.
    OfficeMessage fault(const QString& what);

    css::uno::Reference<css::uno::XComponentContext> m_local;
    css::uno::Reference<css::frame::XDesktop2> m_desktop;
    css::uno::Reference<css::frame::XModel> m_document;
    std::unique_ptr<InsertionPoint> m_point;
};

} // namespace velarin::office
