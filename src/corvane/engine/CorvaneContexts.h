#pragma once
// The keyboard contexts of the two photo-workspace sessions: the shell builds them at start-up
// and the Image menu's sessions, and the camera raw import's, make theirs current while they run.
constexpr int kQuenvelContext = 2;       // the Quenvel session
constexpr int kFilterGalleryContext = 3; // the Filter Gallery session
