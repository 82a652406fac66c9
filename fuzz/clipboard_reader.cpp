// libFuzzer target: any bytes found on the clipboard, read as an idea (text and
// private forms) and as a numbered text to cut into ideas.  The readers must
// never crash; an idea they accept must read back the same once written again.
#include "core/ideas/IdGenerator.h"
#include "core/ideas/IdeaClipboardText.h"
#include "core/ideas/LegalNumbering.h"
#include "core/shell/Clock.h"
#include "core/shell/ErrorReporter.h"
#include "core/shell/QuietInteraction.h"

#include <cstdint>
#include <cstdlib>

using namespace velarin;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void readText(const QString& text)
{
    QuietInteraction ui;
    ManualClock clock;
    ErrorReporter errors(ui, clock);
    const std::optional<ClipboardIdea> idea = IdeaClipboardText::read(text, errors);
    if (!idea)
        return;
    check(IdGenerator::isWellFormed(idea->id));
    check(IdeaClipboardText::read(IdeaClipboardText::build(*idea), errors) == idea);
}

void readPrivate(const QByteArray& bytes)
{
    const std::optional<ClipboardIdea> idea = IdeaClipboardText::fromPrivate(bytes);
    if (idea)
        check(IdeaClipboardText::fromPrivate(IdeaClipboardText::toPrivate(*idea)) == idea);
}

void cutText(const QString& text)
{
    const NumberedText cut = LegalNumbering::cut(text);
    check(cut.refusal.isEmpty() != cut.paragraphs.isEmpty());
    for (const NumberedParagraph& paragraph : cut.paragraphs)
        check(paragraph.depth >= 0 && paragraph.depth <= LegalNumbering::kLevels);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);
    readText(text);
    readPrivate(bytes);
    cutText(text);
    return 0;
}
