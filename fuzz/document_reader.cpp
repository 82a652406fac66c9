// libFuzzer target: any bytes taken as a .docx and as an .odt.  Reading must
// return without crashing or running out of memory; a document that reads
// takes a send and reads again, and a refused send leaves every byte of it.
#include "core/textprod/ComposedText.h"
#include "core/textprod/DocumentFormat.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void sendInto(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();
    QString error;
    auto format = velarin::DocumentFormat::forFile(path);
    if (!format->load(path, error))
        return;
    velarin::ComposedText text;
    text.applyStyle(QStringLiteral("titre 1"));
    text.insertText(QStringLiteral("Un titre"));
    text.newParagraph();
    text.insertText(QStringLiteral("Un texte"));
    if (!format->save(path, text, error)) {
        if (bytesOf(path) != bytes)
            std::abort();
        return;
    }
    if (!velarin::DocumentFormat::forFile(path)->load(path, error))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    sendInto(dir.filePath(QStringLiteral("fuzz.docx")), bytes);
    sendInto(dir.filePath(QStringLiteral("fuzz.odt")), bytes);
    return 0;
}
