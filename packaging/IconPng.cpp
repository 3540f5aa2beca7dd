// Writes the program's icon as PNG files at the sizes given, for the installation:
//   ksw-icon-png FOLDER SIZE...  ->  FOLDER/SIZExSIZE/apps/ksw_g.png
#include "gui/WindowIcon.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("usage: ksw-icon-png FOLDER SIZE...\n", stderr);
        return 2;
    }
    for (int a = 2; a < argc; ++a) {
        const int size = std::atoi(argv[a]);
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(argv[1]).arg(size);
        const QImage image = size < 1 ? QImage() : KswIconImage(size);
        // The picture covers its whole square: a transparent corner means it was not drawn.
        const bool drawn = !image.isNull() && qAlpha(image.pixel(0, 0)) == 255;
        if (!drawn || !QDir().mkpath(folder) ||
            !image.save(folder + QStringLiteral("/ksw_g.png"))) {
            std::fprintf(stderr, "ksw-icon-png: the %s pixel icon could not be written in %s\n",
                         argv[a], argv[1]);
            return 1;
        }
    }
    return 0;
}
