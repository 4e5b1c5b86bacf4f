// What a screen reader reads of the centre map: the map is a group of the
// twelve places, each a button with its name and its rectangle on screen,
// pressed to enter the place; the place in keyboard focus is the group's
// focused child.
#pragma once

namespace kestrum {

class PictureMap;

// Teaches the accessibility framework the map's interface; once is enough,
// and again does nothing.
void InstallMapAccess();

// Tells the screen reader that the map's focused place has changed.
void ReportFocusedPlace(PictureMap* map);

} // namespace kestrum
