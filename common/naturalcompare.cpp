#include "naturalcompare.h"

int naturalCompare(const QString &a, const QString &b)
{
    int i = 0;
    int j = 0;
    while (i < a.size() && j < b.size()) {
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int iEnd = i;
            int jEnd = j;
            while (iEnd < a.size() && a.at(iEnd).isDigit())
                ++iEnd;
            while (jEnd < b.size() && b.at(jEnd).isDigit())
                ++jEnd;
            // Leading zeros do not make a number larger.
            while (i < iEnd - 1 && a.at(i) == QLatin1Char('0'))
                ++i;
            while (j < jEnd - 1 && b.at(j) == QLatin1Char('0'))
                ++j;
            if (iEnd - i != jEnd - j)
                return (iEnd - i) < (jEnd - j) ? -1 : 1;
            const int c = a.midRef(i, iEnd - i).compare(b.midRef(j, jEnd - j));
            if (c != 0)
                return c;
            i = iEnd;
            j = jEnd;
        } else {
            const QChar ca = a.at(i).toCaseFolded();
            const QChar cb = b.at(j).toCaseFolded();
            if (ca != cb)
                return ca < cb ? -1 : 1;
            ++i;
            ++j;
        }
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Names that differ only in case or leading zeros: still pick one the
    // same way every time, whatever order the directory lists them in.
    return a.compare(b);
}
