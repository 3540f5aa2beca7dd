/*
 * Keeps a running drawing state and appends a full copy of it to a list at each drawing or state
 * call, so a recorded call can be read without looking back at earlier ones. Setters change the
 * state before recording and pen moves change it after, which gives each entry the new setting but
 * the old pen position. The queries filter that list, and replaying walks it in order to make the
 * same calls on another canvas.
 */
#include "display/RecordingCanvas.h"

#include <ostream>

std::ostream &operator<<(std::ostream &os, const RecordedLine &line) {
    return os << "line (" << line.x0 << ", " << line.y0 << ")-(" << line.x1 << ", " << line.y1
              << ") colour " << line.color << " width " << line.width;
}

std::ostream &operator<<(std::ostream &os, const RecordedText &text) {
    return os << "text \"" << text.text << "\" at (" << text.x << ", " << text.y << ") size "
              << text.size << " colour " << text.color;
}

// Writes "{3, 4}" for two values and "{}" for a call without arguments.
std::ostream &operator<<(std::ostream &os, const CallArguments &arguments) {
    os << '{';
    for (std::size_t i = 0; i < arguments.size(); ++i)
        os << (i > 0 ? ", " : "") << arguments[i];
    return os << '}';
}

void RecordingCanvas::Record(CallKind kind, CallArguments ints, const std::string &text) {
    // The entry starts as a copy of state_, then gets its own kind, arguments and text; state_
    // itself never receives these three.
    CanvasCall &call = calls_.emplace_back(state_);
    call.kind = kind;
    call.ints = ints;
    call.text = text;
}

void RecordingCanvas::SetPenColor(TColor c) {
    // The state changes first so that the entry already holds the new colour, which ReplayCall
    // reads back from there.
    state_.penColor = c;
    Record(CallKind::PenColor, {static_cast<int>(c)});
}

void RecordingCanvas::SetPenWidth(int w) {
    state_.penWidth = w;
    Record(CallKind::PenWidth, {w});
}

void RecordingCanvas::SetPenSolid() {
    // No state field tells that the pen is solid; only this entry in the list does.
    Record(CallKind::PenSolid, {});
}

void RecordingCanvas::SetBrushColor(TColor c) {
    state_.brushColor = c;
    Record(CallKind::BrushColor, {static_cast<int>(c)});
}

void RecordingCanvas::SetFontName(const std::string &name) {
    state_.fontName = name;
    Record(CallKind::FontName, {}, name);
}

void RecordingCanvas::SetFontSize(int points) {
    state_.fontSize = points;
    Record(CallKind::FontSize, {points});
}

void RecordingCanvas::SetFontColor(TColor c) {
    state_.fontColor = c;
    Record(CallKind::FontColor, {static_cast<int>(c)});
}

void RecordingCanvas::MoveTo(int x, int y) {
    // Recorded before the position changes, so the entry's fromX, fromY is where the pen was.
    Record(CallKind::MoveTo, {x, y});
    state_.fromX = x;
    state_.fromY = y;
}

void RecordingCanvas::LineTo(int x, int y) {
    // The order matters here: Lines takes the start of the line from the recorded fromX, fromY.
    // Afterwards the end becomes the start of the next line, so MoveTo(1, 2), LineTo(5, 2),
    // LineTo(5, 9) gives (1, 2)-(5, 2) and (5, 2)-(5, 9).
    Record(CallKind::LineTo, {x, y});
    state_.fromX = x;
    state_.fromY = y;
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    Record(CallKind::Rectangle, {x1, y1, x2, y2});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
    Record(CallKind::Ellipse, {x1, y1, x2, y2});
}

void RecordingCanvas::FillRect(int x1, int y1, int x2, int y2) {
    Record(CallKind::FillRect, {x1, y1, x2, y2});
}

void RecordingCanvas::TextOut(int x, int y, const std::string &text) {
    Record(CallKind::TextOut, {x, y}, text);
}

int RecordingCanvas::TextWidth(const std::string &text) {
    int codePoints = 0;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) // not a UTF-8 continuation byte
            ++codePoints;
    return CharWidth * codePoints;
}

int RecordingCanvas::TextHeight(const std::string &) {
    // The same for every text, an empty one included.
    return LineHeight;
}

std::vector<CanvasCall> RecordingCanvas::CallsOf(CallKind kind) const {
    // Returns copies in call order, so the result stays valid when more calls are recorded.
    std::vector<CanvasCall> found;
    for (const CanvasCall &call : calls_)
        if (call.kind == kind)
            found.push_back(call);
    return found;
}

std::vector<RecordedLine> RecordingCanvas::Lines() const {
    std::vector<RecordedLine> lines;
    // Only LineTo calls count as lines; the sides of a Rectangle are not listed. ints holds the
    // end point.
    for (const CanvasCall &call : CallsOf(CallKind::LineTo))
        lines.push_back(
            {call.fromX, call.fromY, call.ints[0], call.ints[1], call.penColor, call.penWidth});
    return lines;
}

std::vector<RecordedText> RecordingCanvas::Texts() const {
    std::vector<RecordedText> texts;
    for (const CanvasCall &call : CallsOf(CallKind::TextOut))
        texts.push_back({call.ints[0], call.ints[1], call.text, call.fontSize, call.fontColor});
    return texts;
}

bool operator==(const CanvasCall &a, const CanvasCall &b) {
    // The state counts too: the same LineTo with another pen width is a different call. A field
    // added to CanvasCall has to be added here, or differences in it go unnoticed.
    return a.kind == b.kind && a.ints == b.ints && a.text == b.text && a.fromX == b.fromX &&
           a.fromY == b.fromY && a.penColor == b.penColor && a.penWidth == b.penWidth &&
           a.brushColor == b.brushColor && a.fontName == b.fontName &&
           a.fontSize == b.fontSize && a.fontColor == b.fontColor;
}

void ReplayCall(const CanvasCall &call, Canvas &canvas) {
    const CallArguments &v = call.ints;
    // Setters are replayed from the state fields, which hold the new value in its own type, so no
    // colour has to be turned back from an int. Drawing calls use ints, whose count for each kind
    // is fixed by the method that recorded it. The surrounding state is not restored: a LineTo
    // replayed alone starts wherever canvas has its pen.
    switch (call.kind) {
    case CallKind::PenColor:
        canvas.SetPenColor(call.penColor);
        break;
    case CallKind::PenWidth:
        canvas.SetPenWidth(call.penWidth);
        break;
    case CallKind::PenSolid:
        canvas.SetPenSolid();
        break;
    case CallKind::BrushColor:
        canvas.SetBrushColor(call.brushColor);
        break;
    case CallKind::FontName:
        canvas.SetFontName(call.fontName);
        break;
    case CallKind::FontSize:
        canvas.SetFontSize(call.fontSize);
        break;
    case CallKind::FontColor:
        canvas.SetFontColor(call.fontColor);
        break;
    case CallKind::MoveTo:
        canvas.MoveTo(v[0], v[1]);
        break;
    case CallKind::LineTo:
        canvas.LineTo(v[0], v[1]);
        break;
    case CallKind::Rectangle:
        canvas.Rectangle(v[0], v[1], v[2], v[3]);
        break;
    case CallKind::Ellipse:
        canvas.Ellipse(v[0], v[1], v[2], v[3]);
        break;
    case CallKind::FillRect:
        canvas.FillRect(v[0], v[1], v[2], v[3]);
        break;
    case CallKind::TextOut:
        canvas.TextOut(v[0], v[1], call.text);
        break;
    }
}

void RecordingCanvas::Replay(Canvas &canvas) const {
    // Settings reach canvas only through the recorded setters; one that was never set stays as
    // canvas has it. canvas must not be this recorder, since new entries would grow calls_ while
    // the loop runs over it.
    for (const CanvasCall &call : calls_)
        ReplayCall(call, canvas);
}
