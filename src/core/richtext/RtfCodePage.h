#pragma once
// The code pages of RTF's \'hh escapes: the document's (\ansicpgN) or a font's
// (\fcharsetN).
#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

class QStringDecoder;

namespace velarin {

class RtfCodePage {
public:
    RtfCodePage();
    ~RtfCodePage();
    RtfCodePage(const RtfCodePage&) = delete;
    RtfCodePage& operator=(const RtfCodePage&) = delete;

    // The code page of a font character set, or 0 for the document's own.
    static int forCharset(int charset);
    static bool isWindows1252(int codePage) { return codePage == 1252 || codePage == 0; }

    // Bytes in the code page; unknown code pages are read as Windows-1252.
    QString decode(const QByteArray& bytes, int codePage);

private:
    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders;
};

} // namespace velarin
