#pragma once

#include "display/Canvas.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <vector>

// A canvas that draws nothing and records every drawing and state call, so that tests compare
// the coordinates, colours, pen widths, fonts and texts of a drawing exactly, and so that the
// picture can be drawn again on another surface (Replay). Text measurement is fixed and not
// recorded: every character (UTF-8 code point) is CharWidth pixels wide and every text
// LineHeight pixels high (a drawing passed to a real canvas too, through a TeeCanvas, is placed
// by the real canvas's measures).

enum class CallKind {
    PenColor,
    PenWidth,
    PenSolid,
    BrushColor,
    FontName,
    FontSize,
    FontColor,
    MoveTo,
    LineTo,
    Rectangle,
    Ellipse,
    FillRect,
    TextOut
};

// A call's whole-number arguments, at most four, held in place: a picture records a thousand
// calls and more at every run.
class CallArguments {
  public:
    CallArguments() = default;
    CallArguments(std::initializer_list<int> values) : size_(values.size()) {
        assert(values.size() <= values_.size());
        std::copy(values.begin(), values.end(), values_.begin());
    }
    std::size_t size() const { return size_; }
    const int *begin() const { return values_.data(); }
    const int *end() const { return values_.data() + size_; }
    int operator[](std::size_t i) const {
        assert(i < size_);
        return values_[i];
    }
    friend bool operator==(const CallArguments &a, const CallArguments &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    std::array<int, 4> values_{};
    std::size_t size_ = 0;
};

std::ostream &operator<<(std::ostream &os, const CallArguments &arguments);

// One call with its arguments and the canvas state in effect for it (after a setter: the new
// state). fromX, fromY is the pen position before the call: the start of a LineTo's line.
struct CanvasCall {
    CallKind kind = CallKind::PenSolid;
    CallArguments ints; // coordinates; a setter's new value (a colour as its TColor number)
    std::string text;   // TextOut's text, FontName's name
    int fromX = 0, fromY = 0;
    TColor penColor = clBlack;
    int penWidth = 1;
    TColor brushColor = clWhite;
    std::string fontName;
    int fontSize = 8;
    TColor fontColor = clBlack;
};

// The same call with the same arguments in the same state.
bool operator==(const CanvasCall &a, const CanvasCall &b);
// Makes call again on canvas.
void ReplayCall(const CanvasCall &call, Canvas &canvas);

// A line as drawn, with the pen that drew it.
struct RecordedLine {
    int x0, y0, x1, y1;
    TColor color;
    int width;
    friend bool operator==(const RecordedLine &a, const RecordedLine &b) {
        return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.color == b.color &&
               a.width == b.width;
    }
};

// A text as written: its top-left corner, font size and colour.
struct RecordedText {
    int x, y;
    std::string text;
    int size;
    TColor color;
    friend bool operator==(const RecordedText &a, const RecordedText &b) {
        return a.x == b.x && a.y == b.y && a.text == b.text && a.size == b.size &&
               a.color == b.color;
    }
};

std::ostream &operator<<(std::ostream &os, const RecordedLine &line);
std::ostream &operator<<(std::ostream &os, const RecordedText &text);

class RecordingCanvas : public Canvas {
  public:
    static constexpr int CharWidth = 7;
    static constexpr int LineHeight = 14;

    void SetPenColor(TColor c) override;
    void SetPenWidth(int w) override;
    void SetPenSolid() override;
    void SetBrushColor(TColor c) override;
    void SetFontName(const std::string &name) override;
    void SetFontSize(int points) override;
    void SetFontColor(TColor c) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void FillRect(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string &text) override;
    int TextWidth(const std::string &text) override;
    int TextHeight(const std::string &text) override;

    const std::vector<CanvasCall> &Calls() const { return calls_; }
    // Makes room for `calls` calls at once: a drawing made again makes as many as before.
    void Reserve(std::size_t calls) { calls_.reserve(calls); }
    std::vector<CanvasCall> CallsOf(CallKind kind) const;
    std::vector<RecordedLine> Lines() const;
    std::vector<RecordedText> Texts() const;
    // The state the next call would see.
    const CanvasCall &State() const { return state_; }
    // Makes the recorded calls again, in their order, on canvas: the same drawing on another
    // surface.
    void Replay(Canvas &canvas) const;

  private:
    void Record(CallKind kind, CallArguments ints, const std::string &text = {});

    CanvasCall state_;
    std::vector<CanvasCall> calls_;
};
