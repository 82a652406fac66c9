/*
 * Edits an RTF document without rewriting it: load keeps the file as one character per byte, and
 * save splices text into it at offsets of that unchanged copy. The complete steps read the font,
 * colour, style and list tables, give what the composed text needs numbers of their own, and queue
 * missing entries or whole tables as insertions. paragraphRtf then writes each paragraph with
 * those numbers, and save sorts the insertions, adds the paragraphs before the final brace and
 * writes Latin-1 back. readStyles reuses the table parsing alone to report the looks of the styles
 * a send uses.
 */
#include "core/textprod/RtfFormat.h"

#include "core/shell/FileUtils.h"

#include "core/richtext/RtfWriter.h"
#include "core/textprod/ComposedText.h"
#include "core/textprod/WordCommands.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <array>

namespace velarin {

namespace {

// The offsets of a group's opening and closing braces; close stays -1 when the group is missing or
// unbalanced, so found() is false.
struct Span {
    qsizetype open = -1;
    qsizetype close = -1;
    bool found() const { return open >= 0 && close > open; }
};

// The table destinations in the order a header holds them; Table indexes this array, and tableSpot
// relies on the order.
const std::array<const char*, 5> kTables{"fonttbl", "colortbl", "stylesheet", "listtable", "listoverridetable"};
enum Table { Fonts, Colours, Styles, Lists, Overrides };

// Used when the document does not exist yet: a header with a single font, and the closing brace
// the paragraphs go before.
const QString kTemplate = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
                                         "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\n}\n");

// Counts braces from the one at open and returns the offset of the brace that brings the depth
// back to zero, or -1 if the text ends first; a backslash skips the next character, so escaped
// braces do not count.
qsizetype groupEnd(const QString& s, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'\\')
            ++i;
        else if (c == u'{')
            ++depth;
        else if (c == u'}' && --depth == 0)
            return i;
    }
    return -1;
}

Span findTable(const QString& s, int table)
{
    // The lookahead stops a longer control word with the same start from matching; only the first
    // table of that name counts.
    const QRegularExpression start(QStringLiteral("\\{(\\\\\\*)?\\\\%1(?![a-zA-Z])").arg(QLatin1String(kTables[size_t(table)])));
    const auto match = start.match(s);
    if (!match.hasMatch())
        return {};
    return {match.capturedStart(), groupEnd(s, match.capturedStart())};
}

QList<Span> children(const QString& s, Span parent)
{
    // Collects the groups directly inside parent, jumping past each one so nested groups are not
    // listed; an unbalanced group ends the list early.
    QList<Span> out;
    for (qsizetype i = parent.open + 1; i < parent.close; ++i) {
        if (s[i] == u'\\') {
            ++i;
        } else if (s[i] == u'{') {
            const qsizetype end = groupEnd(s, i);
            if (end < 0 || end > parent.close)
                break;
            out.append({i, end});
            i = end;
        }
    }
    return out;
}

// The text of a table entry without its inner groups and control words.
QString entryText(const QString& entry)
{
    // Example: "{\f1\froman Arial;}" keeps "\f1\froman Arial;" at depth 1, the control words are
    // then removed, and the part before the semicolon gives "Arial".
    QString flat;
    int depth = 0;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const QChar c = entry[i];
        // Control words at the entry's own level are kept whole for now, backslash included, and
        // removed only after the hex escapes are decoded; text inside nested groups is dropped.
        if (c == u'\\' && i + 1 < entry.size() && depth <= 1 && entry[i + 1] != u'{' && entry[i + 1] != u'}') {
            flat += c;
            continue;
        }
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        else if (depth <= 1)
            flat += c;
    }
    static const QRegularExpression hex(QStringLiteral("\\\\'([0-9a-fA-F]{2})"));
    QString decoded;
    qsizetype last = 0;
    for (auto it = hex.globalMatch(flat); it.hasNext();) {
        const auto m = it.next();
        // Each \'hh escape becomes the single character of that byte value, matching the
        // one-character-per-byte reading of the file.
        decoded += flat.mid(last, m.capturedStart() - last) + QChar(m.captured(1).toInt(nullptr, 16));
        last = m.capturedEnd();
    }
    decoded += flat.mid(last);
    static const QRegularExpression word(QStringLiteral("\\\\[a-zA-Z]+-?\\d* ?|\\\\\\*"));
    decoded.remove(word);
    return decoded.section(u';', 0, 0).trimmed();
}

int numberAfter(const QString& text, const QString& word, int absent)
{
    const QRegularExpression re(QStringLiteral("\\\\%1(-?\\d+)").arg(word));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : absent;
}

// A switch such as "\\b" or "\\i" that is on ("\\b0" turns it off).
bool switchOn(const QString& text, const QString& word)
{
    // The lookahead keeps "b" from matching a longer word such as "\box"; "\b" and "\b1" are on,
    // "\b0" is off.
    const QRegularExpression re(QStringLiteral("\\\\%1(\\d*)(?![a-zA-Z0-9])").arg(word));
    const auto m = re.match(text);
    return m.hasMatch() && m.captured(1) != u"0";
}

// The formatting words of a stylesheet entry, without those that name, link
// or number the style: what a paragraph of that style repeats, since readers
// of RTF take a paragraph's looks from its own words.
QString styleWords(const QString& entry)
{
    // \G anchors each match where the previous one ended, so reading stops at the first text that
    // is not a lower-case control word, such as the style's name.
    static const QRegularExpression word(QStringLiteral("\\G\\\\([a-z]+)(-?\\d*) ?"));
    // Also left out: the switches between the character sets of the fonts
    // and their words, which would make readers take the text as another set.
    static const QStringList naming{"s", "snext", "sbasedon", "slink", "additive", "sautoupd", "shidden", "slocked",
                                    "ssemihidden", "sunhideused", "sqformat", "spriority", "outlinelevel", "ls", "ilvl", "ds", "ts",
                                    "rtlch", "ltrch", "hich", "loch", "dbch", "af", "afs", "alang", "ab", "ai"};
    QString flat;
    int depth = 0;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        const QChar c = entry[i];
        if (c == u'\\' && i + 1 < entry.size()) {
            if (depth == 1)
                flat += entry.mid(i, 2);
            ++i;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            --depth;
        } else if (depth == 1) {
            flat += c;
        }
    }
    QString out;
    // The words before the name; the name's own, such as "\\u233", stay in it.
    for (auto m = word.match(flat); m.hasMatch(); m = word.match(flat, m.capturedEnd())) {
        // Example: "{\s2\sbasedon0\snext0\keepn\b\fs28 heading 2;}" gives "\keepn\b\fs28".
        if (!naming.contains(m.captured(1)))
            out += u'\\' + m.captured(1) + m.captured(2);
    }
    return out;
}

QString styleKey(const QString& name)
{
    // Names "Titre N", in any case, share the key "heading N", so both spellings find one style;
    // other names compare in lower case.
    static const QRegularExpression titre(QStringLiteral("^titre ([1-9])$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = titre.match(name);
    return m.hasMatch() ? QStringLiteral("heading ") + m.captured(1) : name.toLower();
}

QString keyOf(const StyleName& style)
{
    switch (style.kind) {
    case StyleKind::Normal: return QStringLiteral("normal");
    case StyleKind::Heading: return QStringLiteral("heading %1").arg(style.level);
    default: return style.name.toLower();
    }
}

QString headingListRtf()
{
    QString levels;
    // For level i the level text starts with its length, two characters per level, then a
    // placeholder and a dot for each level 0 to i, and levelnumbers gives the placeholders'
    // offsets: i = 1 gives \'04\'00.\'01. and \'01\'03, with \fi-576\li576.
    for (int i = 0; i < 9; ++i) {
        QString text = QStringLiteral("\\'%1").arg(2 * (i + 1), 2, 16, QLatin1Char('0'));
        QString numbers;
        for (int k = 0; k <= i; ++k) {
            text += QStringLiteral("\\'%1.").arg(k, 2, 16, QLatin1Char('0'));
            numbers += QStringLiteral("\\'%1").arg(2 * k + 1, 2, 16, QLatin1Char('0'));
        }
        levels += QStringLiteral("{\\listlevel\\levelnfc0\\levelnfcn0\\leveljc0\\levelstartat1\\levelfollow1"
                                 "{\\leveltext%1;}{\\levelnumbers%2;}\\fi-%3\\li%3}").arg(text, numbers).arg(432 + 144 * i);
    }
    return QStringLiteral("{\\list\\listtemplateid%1%2{\\listname Velarin titres;}\\listid%1}").arg(RtfFormat::kListId).arg(levels);
}

// The bullets of the texts: a list of their own, so that readers never count
// them with the headings.
QString bulletListRtf()
{
    return QStringLiteral("{\\list\\listtemplateid%1\\listsimple{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\levelstartat1"
                          "\\levelfollow0{\\leveltext\\'01\\u8226?;}{\\levelnumbers;}\\fi-360\\li720}{\\listname Velarin puces;}\\listid%1}")
        .arg(RtfFormat::kBulletListId);
}

const QString kBulletText = QStringLiteral("{\\listtext\\u8226?\\tab}");

} // namespace

bool RtfFormat::load(const QString& path, QString& error)
{
    // A missing file is not an error: editing starts from kTemplate, and save creates the file.
    if (!QFile::exists(path)) {
        m_rtf = kTemplate;
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = fileErrorDescription(file);
        return false;
    }
    // One character per byte, so that every byte is written back as it was.
    m_rtf = QString::fromLatin1(file.readAll());
    const qsizetype open = m_rtf.indexOf(u'{');
    const qsizetype last = m_rtf.lastIndexOf(u'}');
    // Accepted only when the first brace opens "{\rtf", nothing but white space precedes it, and
    // that group closes at the file's last brace, which is where save puts the paragraphs.
    if (open < 0 || !m_rtf.mid(open).startsWith(QLatin1String("{\\rtf")) || !m_rtf.left(open).trimmed().isEmpty()
        || groupEnd(m_rtf, open) != last) {
        error = QStringLiteral("Ce n'est pas un document RTF lisible.");
        return false;
    }
    return true;
}

StyleLooks RtfFormat::readStyles(const QString& path)
{
    RtfFormat model;
    QString error;
    StyleLooks looks;
    const Span sheet = QFile::exists(path) && model.load(path, error) ? findTable(model.m_rtf, Styles) : Span{};
    if (!sheet.found())
        return looks;
    QHash<int, QString> fonts;
    const Span fontTable = findTable(model.m_rtf, Fonts);
    // Font numbers map to names so that a style's \f can be turned into a font name; a font entry
    // without \f lands under -1.
    for (const Span& entry : fontTable.found() ? children(model.m_rtf, fontTable) : QList<Span>{}) {
        const QString body = model.m_rtf.mid(entry.open, entry.close - entry.open + 1);
        fonts.insert(numberAfter(body, QStringLiteral("f"), -1), entryText(body));
    }
    const QString reference = WordCommands::kReferenceStyle.toLower();
    for (const Span& entry : children(model.m_rtf, sheet)) {
        const QString body = model.m_rtf.mid(entry.open, entry.close - entry.open + 1);
        const QString key = styleKey(entryText(body));
        // Only the styles a send uses are reported: normal, the reference style and the headings.
        if (key != u"normal" && key != reference && !key.startsWith(QLatin1String("heading ")))
            continue;
        CharFormat look;
        look.fontName = fonts.value(numberAfter(body, QStringLiteral("f"), -1));
        // \fs counts half-points and is taken as 24 when absent: \fs28 gives 14 points.
        look.pointSize = numberAfter(body, QStringLiteral("fs"), 24) / 2.0;
        look.bold = switchOn(body, QStringLiteral("b"));
        look.italic = switchOn(body, QStringLiteral("i"));
        looks.insert(key, look);
    }
    return looks;
}

qsizetype RtfFormat::tableSpot(int order) const
{
    // Walks back from the table before the missing one: a missing stylesheet goes right after the
    // colour table, or after the font table when there is no colour table.
    for (int t = order - 1; t >= 0; --t) {
        const Span span = findTable(m_rtf, t);
        if (span.found())
            return span.close + 1;
    }
    // After the control words of the header, "{\rtf1\ansi...".
    qsizetype at = m_rtf.indexOf(u'{') + 1;
    // \G chains the header's control words one after another; the first character that does not
    // start one, such as a newline or a brace, ends the walk.
    static const QRegularExpression word(QStringLiteral("\\G\\\\[a-zA-Z]+-?\\d* ?"));
    for (auto m = word.match(m_rtf, at); m.hasMatch(); m = word.match(m_rtf, at))
        at = m.capturedEnd();
    return at;
}

void RtfFormat::insertTable(int order, const QString& text)
{
    const Span span = findTable(m_rtf, order);
    // An existing table gets the text before its closing brace, so the new entries come last in
    // it.
    if (span.found())
        m_insertions.append({span.close, text});
    else
        m_insertions.append({tableSpot(order), QStringLiteral("{%1\\%2%3}\n")
            .arg(order >= Lists ? QStringLiteral("\\*") : QString(), QLatin1String(kTables[size_t(order)]),
                 order == Colours ? QStringLiteral(";") + text : text)});
}

void RtfFormat::completeFonts(const ComposedText& text)
{
    const Span table = findTable(m_rtf, Fonts);
    // New fonts take numbers above the highest one in the table, so existing numbers never change;
    // with no table they start at 0.
    int next = 0;
    if (table.found()) {
        for (const Span& entry : children(m_rtf, table)) {
            const QString body = m_rtf.mid(entry.open, entry.close - entry.open + 1);
            const int number = numberAfter(body, QStringLiteral("f"), -1);
            m_fonts.insert(entryText(body), number);
            next = qMax(next, number + 1);
        }
    }
    QString added;
    for (const QString& font : text.fonts()) {
        if (m_fonts.contains(font))
            continue;
        m_fonts.insert(font, next);
        // A semicolon in the name is escaped so that it cannot end the entry early.
        added += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(next++).arg(RtfWriter::escape(font).replace(u';', QLatin1String("\\'3b")));
    }
    if (!added.isEmpty())
        insertTable(Fonts, added);
}

void RtfFormat::completeColours(const ComposedText& text)
{
    const Span table = findTable(m_rtf, Colours);
    int count = 1;
    if (table.found()) {
        // Splitting the table up to its closing brace on semicolons gives one piece more than
        // there are entries: "{\colortbl;\red255\green0\blue0;" gives three pieces and count 2,
        // with the first piece, lacking \red, as the default colour at index 0 and red at index 1.
        const QStringList entries = m_rtf.mid(table.open, table.close - table.open).split(u';');
        count = int(entries.size()) - 1;
        for (int i = 0; i < count; ++i) {
            const QString& e = entries[i];
            if (e.contains(QLatin1String("\\red")))
                m_colours.insert(RgbColor{quint8(numberAfter(e, QStringLiteral("red"), 0)), quint8(numberAfter(e, QStringLiteral("green"), 0)),
                                          quint8(numberAfter(e, QStringLiteral("blue"), 0))}.rgb(), i);
        }
    }
    QString added;
    for (const RgbColor& c : text.colours()) {
        if (m_colours.contains(c.rgb()))
            continue;
        // New colours are numbered after the existing entries, each colour once, in the order
        // ComposedText gives them.
        m_colours.insert(c.rgb(), count++);
        added += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red).arg(c.green).arg(c.blue);
    }
    if (!added.isEmpty())
        insertTable(Colours, added);
}

void RtfFormat::completeStyles()
{
    const Span table = findTable(m_rtf, Styles);
    int next = 1;
    if (table.found()) {
        for (const Span& entry : children(m_rtf, table)) {
            const QString body = m_rtf.mid(entry.open, entry.close - entry.open + 1);
            // Character, section and table styles are skipped, so only paragraph styles give
            // numbers and keys.
            if (body.contains(QLatin1String("\\cs")) || body.contains(QLatin1String("\\ds")) || body.contains(QLatin1String("\\ts")))
                continue;
            const int number = numberAfter(body, QStringLiteral("s"), 0);
            m_styles.insert(styleKey(entryText(body)), number);
            m_styleWords.insert(styleKey(entryText(body)), styleWords(body));
            next = qMax(next, number + 1);
        }
    }
    QString added;
    auto add = [&](const QString& key, int number, const QString& entry) {
        m_styles.insert(key, number);
        m_styleWords.insert(key, styleWords(entry));
        added += entry;
    };
    if (!m_styles.contains(QStringLiteral("normal"))) {
        // Normal takes 0 unless a style already holds 0 or has an empty name, in which case it
        // takes the next free number.
        const int n = m_styles.contains(QString()) || m_styles.values().contains(0) ? next++ : 0;
        add(QStringLiteral("normal"), n, QStringLiteral("{\\s%1\\snext%1\\sa120 Normal;}").arg(n));
    }
    const int normal = m_styles.value(QStringLiteral("normal"));
    // Heading sizes in half-points: 16, 14 and 13 points for the first three levels, 12 for the
    // others.
    static const int kSizes[] = {32, 28, 26, 24, 24, 24, 24, 24, 24};
    for (int level = 1; level <= 9; ++level) {
        const QString key = QStringLiteral("heading %1").arg(level);
        if (m_styles.contains(key))
            continue;
        // Each missing heading is based on normal and followed by it, with an outline level one
        // below its heading level.
        add(key, next, QStringLiteral("{\\s%1\\outlinelevel%2\\sbasedon%3\\snext%3\\keepn\\sb240\\sa120\\b\\fs%4 heading %5;}")
                           .arg(next).arg(level - 1).arg(normal).arg(kSizes[level - 1]).arg(level));
        ++next;
    }
    const QString reference = WordCommands::kReferenceStyle.toLower();
    if (!m_styles.contains(reference)) {
        add(reference, next, QStringLiteral("{\\s%1\\sbasedon%2\\snext%1\\i\\fs18 %3;}").arg(next).arg(normal)
                                 .arg(RtfWriter::escape(WordCommands::kReferenceStyle)));
        ++next;
    }
    if (!added.isEmpty())
        insertTable(Styles, added);
}

void RtfFormat::completeLists()
{
    const Span table = findTable(m_rtf, Lists);
    const QString lists = table.found() ? m_rtf.mid(table.open, table.close - table.open) : QString();
    const Span overrides = findTable(m_rtf, Overrides);
    QHash<int, int> numberOf; // list id -> its "\ls" number
    int next = 1;
    // Existing overrides give each list id its \ls number; new overrides take numbers above the
    // highest.
    for (const Span& entry : overrides.found() ? children(m_rtf, overrides) : QList<Span>{}) {
        const QString body = m_rtf.mid(entry.open, entry.close - entry.open + 1);
        const int number = numberAfter(body, QStringLiteral("ls"), 0);
        numberOf.insert(numberAfter(body, QStringLiteral("listid"), -1), number);
        next = qMax(next, number + 1);
    }
    QString addedLists;
    QString addedOverrides;
    // Adds the list's definition and its override only where missing, and returns the \ls number
    // the paragraphs must use.
    auto complete = [&](int id, const QString& definition) {
        if (!lists.contains(QStringLiteral("\\listid%1").arg(id)))
            addedLists += definition;
        if (!numberOf.contains(id)) {
            numberOf.insert(id, next);
            addedOverrides += QStringLiteral("{\\listoverride\\listid%1\\listoverridecount0\\ls%2}").arg(id).arg(next++);
        }
        return numberOf.value(id);
    };
    // A word processor that saved the document may have renumbered our list;
    // its headings still say which list numbers them.
    const int headingsList = lists.contains(QStringLiteral("\\listid%1").arg(kListId)) ? -1 : headingParagraphsList();
    // A heading list found in the paragraphs is used as it stands; otherwise the program's own
    // list is added when missing.
    m_listNumber = headingsList > 0 ? headingsList : complete(kListId, headingListRtf());
    m_bulletListNumber = complete(kBulletListId, bulletListRtf());
    if (!addedLists.isEmpty())
        insertTable(Lists, addedLists);
    if (!addedOverrides.isEmpty())
        insertTable(Overrides, addedOverrides);
}

int RtfFormat::headingParagraphsList() const
{
    // "\sN", then words and the list's text up to "\lsM", within one paragraph
    // or one entry of the stylesheet.
    static const QRegularExpression numbered(QStringLiteral("\\\\s(\\d+)(?!\\d)(?:(?!\\\\par(?![a-z]))[^{}]|\\{\\\\listtext[^{}]*\\})*?\\\\ls(\\d+)(?!\\d)"));
    QList<int> headings;
    for (int level = 1; level <= 9; ++level)
        headings.append(m_styles.value(QStringLiteral("heading %1").arg(level), -1));
    int last = -1;
    for (auto it = numbered.globalMatch(m_rtf); it.hasNext();) {
        const auto m = it.next();
        // Only matches whose style is a heading count, and the last one in the document wins.
        if (headings.contains(m.captured(1).toInt()))
            last = m.captured(2).toInt();
    }
    return last;
}

QString RtfFormat::paragraphRtf(const ComposedParagraph& p) const
{
    QString key = keyOf(p.style);
    // A style the document lacks falls back to normal, whose key completeStyles always adds.
    if (!m_styles.contains(key))
        key = QStringLiteral("normal");
    // The style's own formatting words are repeated in every paragraph, after \plain resets the
    // character formatting.
    QString words = QStringLiteral("\\plain\\s%1").arg(m_styles.value(key)) + m_styleWords.value(key);
    if (p.style.kind == StyleKind::Heading) {
        words += QStringLiteral("\\outlinelevel%1").arg(p.style.level - 1);
        if (p.numbered)
            words += QStringLiteral("\\ls%1\\ilvl%2").arg(m_listNumber).arg(p.style.level - 1);
    }
    ParagraphFormat format = p.format;
    if (format.bullet)
        words += QStringLiteral("\\ls%1\\ilvl0").arg(m_bulletListNumber);
    format.bullet = false; // the list says it, not the old paragraph numbering
    QString out = RtfWriter::paragraphFormat(format).insert(5, words);
    if (p.format.bullet)
        out += kBulletText;
    for (const TextRun& run : p.runs)
        out += RtfWriter::run(run, run.format.fontName.isEmpty() ? -1 : m_fonts.value(run.format.fontName),
                              run.format.color ? m_colours.value(run.format.color->rgb()) : 0);
    return out + QStringLiteral("\\par\n");
}

bool RtfFormat::save(const QString& path, const ComposedText& text, QString& error)
{
    m_insertions.clear();
    // The complete steps run in table order, so that new tables placed at one spot are written in
    // that order, and completeStyles comes before completeLists, which reads the heading styles.
    completeFonts(text);
    completeColours(text);
    completeStyles();
    completeLists();
    QString body;
    for (const ComposedParagraph& p : text.paragraphs())
        body += paragraphRtf(p);
    // The paragraphs go before the document's last closing brace, the one load checked.
    m_insertions.append({m_rtf.lastIndexOf(u'}'), body});
    // Every offset refers to the unchanged text; the stable sort keeps insertions at one offset in
    // the order they were queued.
    std::stable_sort(m_insertions.begin(), m_insertions.end(),
                     [](const Insertion& a, const Insertion& b) { return a.at < b.at; });
    QString out;
    qsizetype from = 0;
    for (const Insertion& i : m_insertions) {
        out += QStringView(m_rtf).mid(from, i.at - from);
        out += i.text;
        from = i.at;
    }
    out += QStringView(m_rtf).mid(from);
    QSaveFile file(path);
    // toLatin1 undoes the fromLatin1 of load, so untouched bytes are written back as they were;
    // QSaveFile leaves the old file in place unless commit succeeds.
    if (!file.open(QIODevice::WriteOnly) || file.write(out.toLatin1()) < 0 || !file.commit()) {
        error = fileErrorDescription(file);
        return false;
    }
    return true;
}

} // namespace velarin
