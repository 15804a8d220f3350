// Full-screen pictures (title, backdrop, rules, game over) and the lettering
// pictures (stage banners and name plates, the warning rows, the extend
// caption, the alert emblem). Japanese is set with Pango in IPA Gothic.
//
// Every picture that carries words is drawn twice: in Japanese under its own
// name, and in English under the same name in the en/ folder, which the game
// draws instead when English is chosen. The words of both stand side by side
// (screen_words.h, and the rules' below).
#include <algorithm>
#include <cmath>
#include <string>

#include "mediagen.h"
#include "pictures.h"
#include "screen_words.h"

namespace mediagen {

namespace {

const char* kDigits[6] = {"１", "２", "３", "４", "５", "６"};
const Rgb kStageColours[6] = {C(255, 200, 60), C(120, 210, 255), C(200, 160, 110),
                              C(150, 240, 150), C(255, 120, 90),  C(230, 120, 255)};

// The largest size up to `size` at which `text` is at most `room` wide.
double FitSize(cairo_t* cr, const std::string& text, double size, double room, bool bold = true) {
  const double w = TextWidth(cr, text, size, bold);
  return w > room ? size * room / w : size;
}

// Big stationery lying across a desk: the common backdrop of the screens.
// `leaveOut` names one item kind to leave off (-1: none).
void DeskScene(cairo_t* cr, int w, int h, double dim, int leaveOut = -1) {
  PaintPixels(cr, [&](int x, int y) { return WoodAt(x, y, w, h, C(236, 206, 160), C(196, 150, 100), 21, 0); });
  struct Item {
    int kind;
    double x, y, a, s;
  };
  const Item items[] = {{0, 560, 90, 0.5, 1.0}, {1, 80, 420, -0.4, 1.0}, {2, 520, 400, 2.2, 1.0},
                        {3, 60, 70, 0.3, 1.0},  {4, 600, 260, 1.2, 1.0}, {0, 330, 470, 1.6, 0.8}};
  for (const Item& it : items) {
    if (it.kind == leaveOut) continue;
    // draw the item into a group, lay its own shape down as the shadow, then the item
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_translate(cr, it.x, it.y);
    cairo_rotate(cr, it.a);
    cairo_scale(cr, it.s, it.s);
    switch (it.kind) {
      case 0: Pencil(cr, 320, 30, C(40, 150, 80), true, true); break;
      case 1: Eraser(cr, 90, 150, C(250, 248, 240), C(30, 90, 200), C(240, 240, 250), 0.0, 0.62); break;
      case 2: TriangleRuler(cr, 200, C(120, 200, 235), 0.9); break;
      case 3: Sharpener(cr, 90, 110, C(230, 70, 60)); break;
      default: MechPencil(cr, 260, 26, C(200, 40, 60)); break;
    }
    cairo_restore(cr);
    cairo_pattern_t* item = cairo_pop_group(cr);
    cairo_save(cr);
    cairo_translate(cr, 9, 12);
    SetRgb(cr, C(50, 25, 10), 0.35);
    cairo_mask(cr, item);
    cairo_restore(cr);
    cairo_set_source(cr, item);
    cairo_paint(cr);
    cairo_pattern_destroy(item);
  }
  if (dim > 0) {
    SetRgb(cr, C(10, 8, 20), dim);
    cairo_paint(cr);
  }
}

void Title(cairo_t* cr, int w, int h, Lang lang) {
  // No eraser at the lower left: the prompt is written there (x 30, y 360,
  // about 255 px wide), over a calm dark band that is full behind the text
  // and fades out to the right of it with no edge.
  DeskScene(cr, w, h, 0.35, 1);
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 335, 0, 400);
  cairo_pattern_add_color_stop_rgba(band, 0, 0.05, 0.04, 0.08, 0.0);
  cairo_pattern_add_color_stop_rgba(band, 0.5, 0.05, 0.04, 0.08, 0.55);
  cairo_pattern_add_color_stop_rgba(band, 1, 0.05, 0.04, 0.08, 0.0);
  const double fullTo = 295, goneAt = 420;
  cairo_pattern_t* fade = cairo_pattern_create_linear(fullTo, 0, goneAt, 0);
  for (int i = 0; i <= 8; ++i) {
    const double u = i / 8.0;  // a smooth step: no visible start or end of the fade
    cairo_pattern_add_color_stop_rgba(fade, u, 0, 0, 0, 1 - u * u * (3 - 2 * u));
  }
  cairo_save(cr);
  cairo_rectangle(cr, 0, 335, goneAt, 65);
  cairo_clip(cr);
  cairo_set_source(cr, band);
  cairo_mask(cr, fade);
  cairo_restore(cr);
  cairo_pattern_destroy(fade);
  cairo_pattern_destroy(band);
  // a sky-blue band behind the logo
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 90, 0, 290);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.2, 0.5, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.1, 0.2, 0.5, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.2, 0.5, 0.0);
  cairo_rectangle(cr, 0, 90, w, 200);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // the player's ship flying up beside the logo
  cairo_save(cr);
  cairo_translate(cr, 560, 330);
  cairo_scale(cr, 2.2, 2.2);
  cairo_translate(cr, -32, -21);
  DrawPlayerShip(cr, 64, 42, 4);
  cairo_restore(cr);
  double tw = TextWidth(cr, "Quillvane", 104, true);
  Text(cr, "Quillvane", (w - tw) / 2 + 5, 112, 104, C(10, 10, 30), true, 7, C(10, 10, 30));
  Text(cr, "Quillvane", (w - tw) / 2, 106, 104, C(255, 236, 120), true, 4, C(120, 40, 10));
  const std::string sub = kTitleSubtitle.In(lang);
  double sw = TextWidth(cr, sub, 34, true);
  Text(cr, sub, (w - sw) / 2, 232, 34, C(255, 255, 255), true, 3, C(20, 40, 110));
  Text(cr, "ver.1.1", w - 86, h - 26, 16, C(255, 255, 255), false, 1.5, C(40, 20, 10));
}

void Backdrop(cairo_t* cr, int w, int h) {
  // a notebook page on the desk: light, so dark lettering reads on it
  DeskScene(cr, w, h, 0.0);
  RoundRect(cr, 30, 24, w - 60, h - 48, 8);
  SetRgb(cr, C(40, 20, 10), 0.3);
  cairo_fill(cr);
  RoundRect(cr, 24, 18, w - 60, h - 48, 8);
  FillStroke(cr, C(252, 250, 242), 2);
  cairo_set_line_width(cr, 1);
  SetRgb(cr, C(150, 180, 230));
  for (double y = 60; y < h - 40; y += 24) {
    cairo_move_to(cr, 30, y);
    cairo_line_to(cr, w - 42, y);
  }
  cairo_stroke(cr);
  SetRgb(cr, C(235, 110, 110));
  cairo_move_to(cr, 78, 20);
  cairo_line_to(cr, 78, h - 32);
  cairo_stroke(cr);
  // doodles in the margin
  cairo_save(cr);
  cairo_translate(cr, 520, 380);
  cairo_rotate(cr, -0.3);
  SetRgb(cr, C(120, 130, 170), 0.7);
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 5; ++i) {
    double a = -M_PI / 2 + i * 4 * M_PI / 5;
    if (i == 0) cairo_move_to(cr, 30 * std::cos(a), 30 * std::sin(a));
    else cairo_line_to(cr, 30 * std::cos(a), 30 * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void KeyCap(cairo_t* cr, double x, double y, double w, const std::string& label) {
  RoundRect(cr, x + 2, y + 3, w, 34, 6);
  SetRgb(cr, C(0, 0, 0), 0.35);
  cairo_fill(cr);
  RoundRect(cr, x, y, w, 34, 6);
  FillStroke(cr, C(245, 245, 240), 2, C(40, 50, 40));
  double tw = TextWidth(cr, label, 18, true);
  Text(cr, label, x + (w - tw) / 2, y + 6, 18, C(30, 30, 40), true);
}

void Rules(cairo_t* cr, int w, int h, Lang lang) {
  // a blackboard in a wooden frame, written in chalk
  SetRgb(cr, C(150, 100, 60));
  cairo_paint(cr);
  PaintPixels(cr, [&](int x, int y) {
    if (x < 14 || y < 14 || x >= w - 14 || y >= h - 14)
      return WoodAt(x, y, w, h, C(196, 142, 88), C(122, 76, 40), 11, 0);
    double n = Fbm(x / 640.0 * 40, y / 480.0 * 30, 40, 30, 5, 3);
    return Mix(C(36, 76, 56), C(30, 64, 48), n);
  });
  Text(cr, Words{"操作説明", "How to Play"}.In(lang), 40, 26, 40, C(250, 250, 240), true);
  SetRgb(cr, C(250, 250, 240), 0.8);
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 40, 76);
  cairo_line_to(cr, 600, 76);
  cairo_stroke(cr);
  struct Row {
    Words keys;
    double keyW;
    Words what;
  };
  const Row rows[] = {
      {{"↑↓←→", "↑↓←→"}, 120, {"矢印キー　移動", "Arrow keys: move"}},
      {{"Z", "Z"}, 44, {"Z　ショット／決定", "Z: shoot / confirm"}},
      {{"X / 左Shift", "X / L-Shift"}, 150, {"X または左シフト　低速移動・アイテム吸引", "X or Left Shift: fly slow, pull items in"}},
      {{"Space", "Space"}, 90, {"スペース　一時停止", "Space: pause"}},
      {{"Enter", "Enter"}, 90, {"エンター　強制終了（一時停止中）", "Enter: quit to the title (while paused)"}},
      {{"Esc", "Esc"}, 60, {"Esc　終了", "Esc: close the game"}}};
  double y = 96;
  for (const Row& r : rows) {
    KeyCap(cr, 40, y, r.keyW, r.keys.In(lang));
    // shrink a long line to stay inside the board's frame
    const std::string what = r.what.In(lang);
    double size = std::min(21.0, 21.0 * 400.0 / TextWidth(cr, what, 21, true));
    Text(cr, what, 212, y + 5 + (21 - size) / 2, size, C(255, 255, 236), true);
    y += 48;
  }
  const Words tips[2] = {{"敵を倒すと出るアイテムを集めて、スコアを稼ごう。", "Shoot down enemies and grab the items they drop!"},
                         {"当て続けるとゲージが上がり、得点が増えていく！", "Keep hitting: the gauge climbs and so does your score!"}};
  for (int i = 0; i < 2; ++i) {
    const std::string tip = tips[i].In(lang);
    Text(cr, tip, 40, 392 + 26 * i, FitSize(cr, tip, 18, w - 80), C(255, 230, 150), true);
  }
  Text(cr, Words{"Zキーで戻る", "Z: back"}.In(lang), 470, 446, 16, C(200, 230, 210), false);
  // chalk and an eraser on the ledge
  cairo_save(cr);
  cairo_translate(cr, 590, 466);
  cairo_rotate(cr, M_PI / 2);
  RoundRect(cr, -4, -20, 8, 40, 3);
  FillStroke(cr, C(255, 255, 240), 1);
  cairo_restore(cr);
}

void GameOver(cairo_t* cr, int w, int h, Lang lang) {
  DeskScene(cr, w, h, 0.55);
  SetRgb(cr, C(90, 10, 20), 0.45);
  cairo_paint(cr);
  // the broken ship, in two halves
  for (int half = 0; half < 2; ++half) {
    cairo_save(cr);
    cairo_translate(cr, 320 + (half ? 30 : -30), 330 + (half ? 10 : -6));
    cairo_rotate(cr, half ? 0.6 : -0.5);
    cairo_scale(cr, 3, 3);
    cairo_rectangle(cr, half ? 0 : -15, -25, 15, 50);
    cairo_clip(cr);
    cairo_rotate(cr, M_PI);
    Eraser(cr, 22, 38, C(250, 250, 244), C(40, 190, 240), C(20, 70, 150), 0.38, 0.86);
    cairo_restore(cr);
  }
  double tw = TextWidth(cr, "GAME OVER", 92, true);
  Text(cr, "GAME OVER", (w - tw) / 2, 110, 92, C(255, 80, 70), true, 5, C(30, 0, 10));
  const std::string sub = kGameOverWords.In(lang);
  double sw = TextWidth(cr, sub, 30, true);
  Text(cr, sub, (w - sw) / 2, 230, 30, C(255, 240, 230), true, 3, C(40, 0, 10));
}

// Right-panel name plate: "STAGE n" turned on its side, then the name in a column.
// In English the name runs on down the plate on its side, like "STAGE n".
void NamePlate(cairo_t* cr, int w, int h, int stage, Lang lang) {
  Rgb c = kStageColours[stage];
  RoundRect(cr, 2, 4, w - 4, h - 8, 8);
  BeginClip(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.12, 0.12, 0.22);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.05, 0.05, 0.1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  EndClip(cr);
  cairo_set_line_width(cr, 2);
  SetRgb(cr, c);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2.0 + 11, 16);
  cairo_rotate(cr, M_PI / 2);
  Text(cr, stage == 5 ? "FINAL" : "STAGE " + std::to_string(stage + 1), 0, 0, 22, c, true, 1.5, C(10, 10, 20));
  cairo_restore(cr);
  if (lang == Lang::English) {
    const std::string name = kStageNames[stage].english;
    const double size = FitSize(cr, name, 26, h - 150 - 16);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0 + size * 0.6, 150);
    cairo_rotate(cr, M_PI / 2);
    Text(cr, name, 0, 0, size, C(255, 255, 255), true, 2, C(10, 10, 20));
    cairo_restore(cr);
    return;
  }
  // the name, one character under the other
  std::string name = kStageNames[stage].japanese;
  double y = 150;
  for (size_t i = 0; i < name.size();) {
    size_t n = 1;
    unsigned char b = static_cast<unsigned char>(name[i]);
    if (b >= 0xf0) n = 4;
    else if (b >= 0xe0) n = 3;
    else if (b >= 0xc0) n = 2;
    std::string ch = name.substr(i, n);
    double cw = TextWidth(cr, ch, 30, true);
    Text(cr, ch, (w - cw) / 2, y, 30, C(255, 255, 255), true, 2, C(10, 10, 20));
    y += 38;
    i += n;
  }
}

void Banner(cairo_t* cr, int w, int h, int stage, Lang lang) {
  Rgb c = kStageColours[stage];
  std::string text;
  if (lang == Lang::English) text = stage == 5 ? "FINAL STAGE!" : "STAGE " + std::to_string(stage + 1) + "!";
  else text = stage == 5 ? "最終ステージ！" : std::string("ステージ") + kDigits[stage] + "！";
  double tw = TextWidth(cr, text, 50, true);
  Text(cr, text, (w - tw) / 2, 2, 50, c, true, 4, C(14, 10, 24));
  std::string sub = std::string("― ") + kStageNames[stage].In(lang) + " ―";
  double sw = TextWidth(cr, sub, 18, true);
  RoundRect(cr, (w - sw) / 2 - 12, h - 24, sw + 24, 22, 6);
  FillStroke(cr, C(14, 10, 24), 1.5, c);
  Text(cr, sub, (w - sw) / 2, h - 23, 18, C(255, 255, 255), true);
}

void WarningRows(cairo_t* cr, int w, Lang lang) {
  const double sizes[3] = {18, 23, 18};
  for (int i = 0; i < 3; ++i) {
    const std::string row = kWarningRows[i].In(lang);
    const double size = FitSize(cr, row, sizes[i], 440);  // inside the play field, 480 wide
    double tw = TextWidth(cr, row, size, true);
    Rgb fill = i == 1 ? C(255, 50, 40) : C(255, 230, 0);
    Text(cr, row, (w - tw) / 2, 27 * i + (27 - size * 1.25) / 2, size, fill, true, 2.5, C(20, 14, 10));
  }
}

void ExtendCells(cairo_t* cr, int w, Lang lang) {
  for (int i = 0; i < 2; ++i) {
    std::string text = kExtendWords.In(lang);
    double tw = TextWidth(cr, text, 21, true);
    Rgb fill = i == 0 ? C(255, 235, 60) : C(255, 255, 255);
    Rgb edge = i == 0 ? C(200, 30, 20) : C(30, 80, 220);
    Text(cr, text, (w - tw) / 2, 26 * i + 0.5, 21, fill, true, 2.2, edge);
  }
}

void Alert(cairo_t* cr, int w, int h) {
  cairo_translate(cr, w / 2.0, h / 2.0);
  // a hazard ring of yellow and dark segments around a warning triangle
  for (int i = 0; i < 24; ++i) {
    double a0 = 2 * M_PI * i / 24, a1 = 2 * M_PI * (i + 1) / 24;
    cairo_arc(cr, 0, 0, 124, a0, a1);
    cairo_arc_negative(cr, 0, 0, 96, a1, a0);
    cairo_close_path(cr);
    SetRgb(cr, i % 2 ? C(30, 26, 20) : C(255, 220, 0));
    cairo_fill(cr);
  }
  cairo_arc(cr, 0, 0, 92, 0, 2 * M_PI);
  SetRgb(cr, C(200, 20, 20), 0.85);
  cairo_fill(cr);
  cairo_move_to(cr, 0, -70);
  cairo_line_to(cr, 64, 44);
  cairo_line_to(cr, -64, 44);
  cairo_close_path(cr);
  FillStroke(cr, C(255, 220, 0), 5, C(30, 26, 20));
  RoundRect(cr, -7, -36, 14, 50, 5);
  SetRgb(cr, C(30, 26, 20));
  cairo_fill(cr);
  cairo_arc(cr, 0, 28, 7, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace

void AddScreenPictures(std::vector<PictureSpec>& v) {
  for (Lang lang : {Lang::Japanese, Lang::English}) {
    // The English variants: the same names in the en/ folder.
    const std::string in = lang == Lang::English ? "en/" : "";
    for (int s = 0; s < 6; ++s)
      v.push_back({in + "ステージ名" + kDigits[s] + ".bmp", 46, 480,
                   [s, lang](cairo_t* cr, int w, int h) { NamePlate(cr, w, h, s, lang); }});
    for (int s = 0; s < 6; ++s)
      v.push_back({in + "ステージ" + kDigits[s] + "！.bmp", 440, 80,
                   [s, lang](cairo_t* cr, int w, int h) { Banner(cr, w, h, s, lang); }});
    v.push_back({in + "わーにんぐ.bmp", 508, 81, [lang](cairo_t* cr, int w, int) { WarningRows(cr, w, lang); }});
    v.push_back({in + "エクステンドだぜ！！！.bmp", 323, 52, [lang](cairo_t* cr, int w, int) { ExtendCells(cr, w, lang); }});
    if (lang == Lang::Japanese) v.push_back({"アラート.png", 256, 256, Alert});
    v.push_back({in + "たいとる絵.png", 640, 480, [lang](cairo_t* cr, int w, int h) { Title(cr, w, h, lang); }});
    if (lang == Lang::Japanese) v.push_back({"絵です.png", 640, 480, Backdrop});
    v.push_back({in + "操作説明.png", 640, 480, [lang](cairo_t* cr, int w, int h) { Rules(cr, w, h, lang); }});
    v.push_back({in + "がめおべら.png", 640, 480, [lang](cairo_t* cr, int w, int h) { GameOver(cr, w, h, lang); }});
  }
}

}  // namespace mediagen
