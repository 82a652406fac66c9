#pragma once
// One reading of an RTF text: the tokens (groups, control words, control
// symbols, \'hh escapes, characters) and the state of the groups.  Used by
// RtfReader.
#include "core/richtext/RtfCodePage.h"
#include "core/richtext/RtfDocumentBuilder.h"
#include "core/richtext/RtfKeyword.h"

#include <QStringView>

#include <vector>

namespace velarin {

class RtfParser {
public:
    explicit RtfParser(QStringView rtf);
    RichDocument parse();

private:
    enum class Destination : quint8 {
        Text, Skip, Object, FontTable, ColorTable, ListText, Pn, Background, ShapeName,
        ShapeValue
    };
    struct Group {
        Destination destination = Destination::Text;
        RtfCharState chars;
        ParagraphFormat paragraph;
        int unicodeSkip = 1;
    };

    Group& top() { return m_groups.back(); }
    void openGroup();
    bool closeGroup();
    void endDestination(const Group& closed);
    void controlSymbol();
    void controlWord();
    void hexEscape();
    void character(char16_t ch);
    void flushBytes();

    bool skipsCharacter();
    void keyword(RtfKeyword word, bool hasParameter, int parameter);
    bool destinationKeyword(RtfKeyword word);
    void textKeyword(RtfKeyword word, bool hasParameter, int parameter);
    void formatKeyword(RtfKeyword word, bool hasParameter, int parameter);
    void tableKeyword(RtfKeyword word, int parameter);
    void backgroundKeyword(RtfKeyword word);
    void commitFont();
    void commitColor();
    void unicodeCharacter(int value);
    void skipBinary(int length);

    const char16_t* m_p;
    const char16_t* m_end;
    std::vector<Group> m_groups;
    int m_overflow = 0; // groups opened beyond the deepest one kept
    bool m_finished = false;
    bool m_ignorable = false; // after \*: an unknown destination is skipped
    int m_skip = 0;           // fallback characters still to skip after \uN
    int m_codePage = 1252;
    RtfCodePage m_codePages;
    QByteArray m_bytes; // \'hh bytes of a multi-byte code page, decoded together
    int m_bytesCodePage = 0;
    QString m_capture; // text of a font name, list text or shape property
    int m_fontIndex = -1;
    int m_fontCharset = 0;
    RgbColor m_color;
    bool m_colorGiven = false;
    int m_pnOwner = 0;
    QString m_shapeName;
    RtfDocumentBuilder m_builder;
};

} // namespace velarin
