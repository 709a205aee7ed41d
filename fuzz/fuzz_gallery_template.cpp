// Bildoro's page: the template ("html_Vorlage.txt", which a person may edit)
// filled with any picture names and year. Every line stays a line, lines
// without headline or month marker stay as they are, and a picture's name
// goes into the page only percent-encoded, so no name can end the attribute
// or change the address.
#include "FuzzCheck.h"
#include "gallery/GalleryPage.h"
#include "common/TextFile.h"

using namespace kordavo;
using namespace kordavo::fuzz;
using namespace kordavo::gallery;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // template NUL picture names (one a line) NUL year
    const QList<QByteArray> parts = bytesOf(data, size).split('\0');
    const QStringList templateLines = decodeTextLines(parts.value(0));
    const QStringList names = QString::fromUtf8(parts.value(1)).split(u'\n', Qt::SkipEmptyParts);
    const QString year = QString::fromUtf8(parts.value(2)).left(8);

    const QStringList numbered = NumberedPictures(names);
    FUZZ_CHECK_EQ(numbered.size(), names.size());
    const QStringList page = FillGalleryTemplate(templateLines, numbered, year);
    FUZZ_CHECK_EQ(page.size(), templateLines.size());

    const QString headline = QString::fromUtf16(kHeadline);
    static const QStringList markers = [] {
        QStringList m;
        for (int month = 1; month <= 12; ++month)
            m << MonthMarker(month);
        return m;
    }();
    // Letters, digits, the unreserved "-._~" and percent escapes.
    bool referencesChecked = false;
    const auto checkReferences = [&] {
        if (referencesChecked)
            return;
        referencesChecked = true;
        for (const QString &name : names) {
            const QString reference = PictureReference(name);
            for (const QChar c : reference)
                FUZZ_CHECK(c.unicode() < 128 && (c.isLetterOrNumber() || QStringLiteral("%-._~").contains(c)));
        }
    };
    for (qsizetype i = 0; i < page.size(); ++i) {
        const QString &in = templateLines.at(i);
        const QString &out = page.at(i);
        if (in.contains(headline)) {
            FUZZ_CHECK_EQ(out, headline + year);
            continue;
        }
        bool marked = false;
        for (const QString &marker : markers)
            marked = marked || in.contains(marker);
        if (!marked) {
            FUZZ_CHECK_EQ(out, in);
            continue;
        }
        if (out == in)
            continue;
        // A filled line: a marker, the encoded name, the rest of the template
        // line after its sample name.
        bool found = false;
        for (const QString &marker : markers)
            found = found || out.startsWith(marker);
        FUZZ_CHECK(found);
        checkReferences();
    }
    return 0;
}
