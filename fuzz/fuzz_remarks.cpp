// The remarks file of a month: read, shown as one text, saved, and read
// again, the text is the same, and a second save writes the same bytes.
#include "FuzzCheck.h"
#include "data/MonthTable.h"
#include "common/TextFile.h"

using namespace kordavo;
using namespace kordavo::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString shown = RemarksText(decodeTextLines(bytesOf(data, size)));
    const QByteArray saved = RemarksFileBytes(shown);
    const QString again = RemarksText(decodeTextLines(saved));
    FUZZ_CHECK_EQ(again, shown);
    FUZZ_CHECK_EQ(RemarksFileBytes(again), saved);
    FUZZ_CHECK(saved.isEmpty() || saved.endsWith("\r\n"));
    return 0;
}
