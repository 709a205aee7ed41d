// "Uhrzeiten.txt": the presets read, trimmed as the dialog trims them when
// it opens, judged, saved and read again are the same lines.
#include "FuzzCheck.h"
#include "entry/TimePresets.h"
#include "common/TextFile.h"

using namespace kordavo;
using namespace kordavo::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList read = decodeTextLines(bytesOf(data, size));
    QStringList presets;
    for (const QString &line : read) {
        FUZZ_CHECK(!line.contains(u'\n'));
        const QString trimmed = line.trimmed();
        presets << trimmed;
        // Judging a line: only five allowed characters enable "Übernehmen";
        // only a five-character line with its first ":" third can be taken.
        const bool enabled = TakeEnabledFor(trimmed);
        FUZZ_CHECK(!enabled || (trimmed.size() == 5 && FirstDisallowedPresetChar(trimmed) < 0));
        if (IsPresetTime(trimmed))
            FUZZ_CHECK(trimmed.size() == 5 && trimmed.at(2) == u':' && trimmed.indexOf(u':') == 2);
        (void)SelectedTimeCaption(trimmed);
    }
    const QString text = presets.join(u'\n');
    const qsizetype bad = FirstDisallowedPresetChar(text);
    FUZZ_CHECK(bad >= -1 && bad < text.size());
    if (bad >= 0)
        FUZZ_CHECK(!PresetCharAllowed(text.at(bad)));

    // The file written from the lines reads back as those lines.
    const QByteArray saved = encodeCrLfLines(presets);
    FUZZ_CHECK_EQ(decodeTextLines(saved), presets);
    FUZZ_CHECK_EQ(decodeTextLines(encodeCrLfLines(read)), read);
    return 0;
}
