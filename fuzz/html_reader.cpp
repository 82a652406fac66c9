// libFuzzer target: the HTML reader of pasted text on any bytes must return
// without crashing or hanging, and a document it returns must write as HTML
// and read back with the same text.
#include "ui/richtext/RichTextHtml.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts for the text documents
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<velarin::RichDocument> document = velarin::RichTextHtml::read(html, {});
    if (!document)
        return 0;
    const QString text = document->plainText();
    const std::optional<velarin::RichDocument> again =
        velarin::RichTextHtml::read(velarin::RichTextHtml::write(*document), text);
    if (!again || again->plainText() != text)
        std::abort();
    return 0;
}
