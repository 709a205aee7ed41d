#pragma once

namespace kordavo {

// Assistive technology learns from a window's role that it is a window. Qt
// gives main windows and dialogs theirs, but announces a top-level window
// built on a plain QWidget as a filler, so a screen reader never says which
// window came up. Installs, once per process, the accessibility factory that
// gives such windows the role of a window; a window built on a plain QWidget
// calls it in its constructor.
void AnnounceAsWindow();

} // namespace kordavo
