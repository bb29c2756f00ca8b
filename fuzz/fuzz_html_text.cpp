// HtmlText: any text gives plain text, never a crash or a hang, and the text keeps the reader's
// own rules: no empty line first or last, no line starting or ending with a space, no two
// spaces in a row.
#include "FuzzSupport.h"

#include "interchange/HtmlText.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::silenceQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString page = QString::fromUtf8(FuzzSupport::bytes(data, size));
    (void)HtmlText::isHtml(page);
    const QString text = HtmlText::toPlainText(page);
    if (text.isEmpty())
        return 0;
    const QStringList lines = text.split(u'\n');
    FuzzSupport::check(!lines.first().isEmpty() && !lines.last().isEmpty(), "no empty line first or last");
    for (const QString &line : lines) {
        FuzzSupport::check(!line.startsWith(u' ') && !line.endsWith(u' '), "lines are trimmed");
        FuzzSupport::check(!line.contains(QLatin1StringView("  ")), "a run of white space is one space");
    }
    return 0;
}
