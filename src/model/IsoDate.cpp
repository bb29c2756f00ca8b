/*
 * Reads and writes the document's fixed date text by hand. parse checks every separator position,
 * reads each fixed-width field with digitsAt, turns the zone into seconds with zoneOffset and
 * shifts a UTC time back by that offset. write converts the date to UTC and lays the digits out
 * with appendDigits. Both refuse years outside 1 to 9999, so any date parse returns can be written
 * again in the same 20-character form.
 */
#include "model/IsoDate.h"

namespace {

// The number written by count digits at text[at], or -1.
int digitsAt(QByteArrayView text, qsizetype at, int count)
{
    // Callers keep at + count inside text; any sign or space within the field gives -1.
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Offset from UTC in seconds of a zone designator, or no value.
std::optional<int> zoneOffset(QByteArrayView zone)
{
    if (zone == "Z")
        return 0;
    // Only "Z" or exactly six characters such as "+05:30" pass; "+0530" and "+05:30:00" fail.
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':')
        return std::nullopt;
    const int hours = digitsAt(zone, 1, 2);
    const int minutes = digitsAt(zone, 4, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    // For example, +05:30 gives (5 * 60 + 30) * 60 = 19800 seconds.
    const int seconds = (hours * 60 + minutes) * 60;
    return zone[0] == '-' ? -seconds : seconds;
}

bool inWritableRange(const QDate &d)
{
    return d.isValid() && d.year() >= 1 && d.year() <= 9999;
}

void appendDigits(char *&out, int value, int count)
{
    // Fills from the right, so the number is padded with zeros: 7 with count 2 writes "07".
    for (int i = count - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
    out += count;
}

} // namespace

namespace IsoDate {

std::optional<QDateTime> parse(QByteArrayView text)
{
    // YYYY-MM-DDTHH:MM:SS is 19 characters, followed by the zone.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    const std::optional<int> offset = zoneOffset(text.sliced(19));
    // Month and day 0 fail in QDate::isValid, as do dates such as February 30.
    if (year < 1 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0
        || second > 59 || !offset || !QDate::isValid(year, month, day))
        return std::nullopt;
    const QDateTime local(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
    // Local time minus its offset: 09:30:00+05:30 becomes 04:00:00 UTC.
    const QDateTime utc = local.addSecs(-*offset);
    // The shift can leave the writable years, e.g. 0001-01-01T00:30:00+01:00 lands in year 0.
    if (!inWritableRange(utc.date()))
        return std::nullopt;
    return utc;
}

bool append(QByteArray &out, const QDateTime &date)
{
    // Filled completely before anything is appended, so on failure out is left as it was.
    char text[length];
    if (!write(text, date))
        return false;
    out.append(text, length);
    return true;
}

bool write(char *out, const QDateTime &date)
{
    if (!date.isValid())
        return false;
    const QDateTime utc = date.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    if (!inWritableRange(d))
        return false;
    char *p = out;
    appendDigits(p, d.year(), 4);
    *p++ = '-';
    appendDigits(p, d.month(), 2);
    *p++ = '-';
    appendDigits(p, d.day(), 2);
    *p++ = 'T';
    appendDigits(p, t.hour(), 2);
    *p++ = ':';
    appendDigits(p, t.minute(), 2);
    *p++ = ':';
    appendDigits(p, t.second(), 2);
    *p = 'Z';
    return true;
}

} // namespace IsoDate
