/*
 * Loads a fixed set of numbered menu icons and stores each action's glyph index as a Qt property,
 * so that enabling or disabling an entry can switch between the two glyphs of a pair.
 */
#include "MenuGlyphs.h"

#include <QAction>

namespace {
constexpr int GlyphCount = 22;
const char* const ImageIndexProperty = "imageIndex";
} // namespace

MenuGlyphs::MenuGlyphs() {
    for (int i = 0; i < GlyphCount; ++i) {
        // Names are padded to two digits: index 3 loads glyph03.png.
        icons_.append(QIcon(QString(":/glyphs/glyph%1.png").arg(i, 2, 10, QChar('0'))));
    }
}

QIcon MenuGlyphs::Glyph(int index) const {
    return (index >= 0 && index < Count()) ? icons_[index] : QIcon();
}

void MenuGlyphs::SetImageIndex(QAction* entry, int index) const {
    entry->setProperty(ImageIndexProperty, index);
    entry->setIcon(Glyph(index));
}

int MenuGlyphs::ImageIndex(const QAction* entry) {
    const QVariant index = entry->property(ImageIndexProperty);
    // -1 marks an action that was never given a glyph; EnableMenuEntry then changes only its
    // enabled state.
    return index.isValid() ? index.toInt() : -1;
}

void MenuGlyphs::EnableMenuEntry(QAction* entry, bool enabled) const {
    entry->setEnabled(enabled);
    const int index = ImageIndex(entry);
    if (index < 0) {
        return;
    }
    // Only a change of glyph touches the icon: every stored value enables Save again.
    if (const int glyph = (index & ~1) + (enabled ? 1 : 0); glyph != index) {
        SetImageIndex(entry, glyph);
    }
}
