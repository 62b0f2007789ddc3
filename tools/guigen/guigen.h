// guigen: the menu toolkit's pictures drawn from a small description: panels, buttons in their
// four states, check boxes, bars and the mouse pointer. Deterministic: the same pictures every
// run. The main program writes them as PNG beside a texpack manifest naming them.
//
// A description names one picture (or one set) a line:   name kind width height [key=r,g,b ...]
//   panel    a bevelled panel                            fill= edge=
//   field    a sunken entry box                          fill= edge=
//   button   name, name_over, name_down and name_off     fill= edge=
//   check    name_box (empty), name_mark (checked) and   fill= edge= mark=
//            their disabled greys name_box_off, name_mark_off
//   radio    name (free), name_over and name_on (chosen) fill= edge= mark=
//   cycle    name and name_over: a button with arrows    fill= edge= mark=
//   bar      a horizontal gradient with a dark rim       from= to=
//   pointer  an arrow, transparent around it             fill= edge=
// and the HUD's pictures:
//   frame    a bevelled rim of border= pixels around a   fill= edge= border=
//            transparent window
//   grid     thin lines over a transparent picture: a    mark=
//            cross and a quarter grid
//   reticule a ring with four ticks, transparent around  mark= edge=
//   lock     four corner brackets                        mark=
//   arrow    name_l, name_r, name_t and name_b: a        fill= edge=
//            triangle pointing each way
//   icon     a shape (shape=0..9) on a transparent       fill= edge= shape=
//            picture: dot, bar, cross, triangle, diamond, ring, chevron, square, star, wave
// '#' starts a comment. Sizes are 2..1024 pixels; names with their suffix at most 19 characters;
// border= and shape= take a number.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace guigen {

struct Rgb {
  int32_t r = 0, g = 0, b = 0;
};

struct Item {
  std::string name;
  std::string kind;
  int32_t width = 0, height = 0;
  Rgb fill{96, 112, 136}, edge{200, 210, 225}, mark{250, 220, 60};
  Rgb from{40, 120, 40}, to{200, 230, 80};
  int32_t border = 3;
  int32_t shape = 0;
};

struct Picture {
  std::string name;
  int32_t width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes per pixel
  bool keyed = false;         // has transparent pixels
};

// The items of a description; false with "line N: ..." in *error.
bool ParseDescription(const std::string& text, std::vector<Item>* items, std::string* error);
// The pictures of one item (four for a button or a check box, three for a radio button).
std::vector<Picture> Draw(const Item& item);
// Every item's pictures, in order.
std::vector<Picture> DrawAll(const std::vector<Item>& items);
// The texpack manifest line of a picture ("name name.png 16a").
std::string ManifestLine(const Picture& picture);

}  // namespace guigen
