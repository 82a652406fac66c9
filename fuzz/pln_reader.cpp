// libFuzzer target: any bytes given as a plan file.  The reader must never crash;
// a plan it accepts must survive being written and read again, and the editing
// rules must hold on its lines whatever levels the file gave them.
#include "core/plans/PlanEditor.h"
#include "core/plans/PlanReader.h"
#include "core/plans/PlanWriter.h"

#include <cstdint>
#include <cstdlib>

using namespace velarin;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkRoundTrip(const PlanReader::Result& first)
{
    for (const PlanLine& line : first.lines)
        if (line.cluq.contains(u'"'))
            return; // an identifier never holds a double quote; the format cannot write one
    const auto second = PlanReader::read(PlanWriter::write(first.lines, first.currentLine));
    check(second.status == PlanReader::Status::Read);
    check(second.currentLine == first.currentLine);
    check(second.lines.size() == first.lines.size());
    for (qsizetype i = 0; i < first.lines.size(); ++i) {
        const PlanLine& a = first.lines[i];
        const PlanLine& b = second.lines[i];
        check(b.text == a.text.trimmed() && b.cluq == a.cluq && b.level == a.level
              && b.expanded == a.expanded);
    }
}

void exerciseEditing(const QList<PlanLine>& lines, const uint8_t* data, size_t size)
{
    PlanDocument doc;
    PlanClipboard clipboard;
    PlanEditor editor(doc, clipboard);
    doc.lines = lines;
    for (size_t k = 0; k < size && k < 16 && !doc.isEmpty(); ++k) {
        const int s = data[k] % doc.count();
        switch (data[k] % 7) {
        case 0: editor.moveRight(s); break;
        case 1: editor.moveLeft(s); break;
        case 2: editor.moveUp(s); break;
        case 3: editor.moveDown(s); break;
        case 4: editor.remove(s); break;
        case 5: editor.paste(s); break;
        default: editor.toggle(s); break;
        }
        const QList<int> visible = doc.visibleLines();
        for (qsizetype row = 0; row < visible.size(); ++row)
            check(doc.lineOfRow(static_cast<int>(row)) == visible[row]);
        check(doc.rowTexts().size() == visible.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto result = PlanReader::read(bytes);
    if (result.status != PlanReader::Status::Read) {
        check(result.lines.isEmpty());
        return 0;
    }
    checkRoundTrip(result);
    exerciseEditing(result.lines, data, size);
    return 0;
}
