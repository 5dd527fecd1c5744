// Reading the screen for tests and traces, and its text rendering.
#include "platform/screen_view.h"

#include "platform/runtime/utf8.h"

namespace platform {
namespace {

// Walks the tree parent first: each child is added before its own children, so out holds the
// controls in the order the snapshot lists them. The window passed in is not added itself, which
// is why CurrentScreen gets the top window's descendants but not the top window.
void Flatten(const WindowSnapshot& window, std::vector<ControlView>& out) {
  for (const WindowSnapshot& child : window.children) {
    ControlView view;
    view.window = child.handle;
    view.className = child.className;
    view.text = child.text;
    view.rect = child.rect;
    view.visible = child.visible;
    view.hasFocus = child.focused;
    view.textSelected = child.textSelected;
    view.columns = child.columns;
    view.rows = child.rows;
    view.firstVisibleRow = child.firstVisibleRow;
    view.position = child.position;
    view.low = child.low;
    view.high = child.high;
    out.push_back(std::move(view));
    Flatten(child, out);
  }
}

// Puts text in quotes as UTF-8, with quotes and backslashes escaped and line breaks spelled out,
// so that a text of several lines still takes one line of Render. Working byte by byte is sound
// because every byte of a multi-byte UTF-8 sequence is 0x80 or above and cannot match the
// characters tested.
std::string Quoted(std::wstring_view text) {
  std::string out = "\"";
  for (char c : crt::ToUtf8(text)) {
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  return out + "\"";
}

std::string RectText(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// Render compares the result with "progress" and "list" to choose what it prints, so a name
// changed here must be changed there too. A class not listed goes by its own name.
std::string KindName(std::wstring_view className) {
  if (className == WC_STATIC) return "static";
  if (className == WC_EDIT) return "edit";
  if (className == WC_LISTVIEW) return "list";
  if (className == PROGRESS_CLASS) return "progress";
  return crt::ToUtf8(className);
}

}  // namespace

// Title and soft keys come from the composed image and are filled in first, so they are present
// even when there is no top window. The rest is read from the snapshot of that window.
ScreenView CurrentScreen() {
  ScreenView view;
  const ScreenImage image = ComposeScreen();
  view.title = image.title;
  view.leftSoftKey = image.leftSoftKey;
  view.rightSoftKey = image.rightSoftKey;
  const std::optional<WindowSnapshot> top = SnapshotTopWindow();
  if (!top) return view;
  view.menu = SnapshotOpenMenu();
  // For a message box the window's own text is the caption and boxText is the message.
  if (top->isMessageBox) view.messageBox = MessageBoxView{top->text, top->boxText, top->yesNo};
  // Only text and focus rectangles are kept; fills, frames and labels leave no trace in the view.
  for (const DrawOp& op : top->ops) {
    if (op.kind == DrawKind::Text) {
      view.texts.push_back(PaintedText{op.text, op.rect, op.font, op.color, op.format, op.lines});
    } else if (op.kind == DrawKind::FocusRect) {
      ++view.focusRects;
    }
  }
  Flatten(*top, view.controls);
  return view;
}

// The whole text must match exactly; of several equal texts the first painted is returned.
const PaintedText* ScreenView::FindText(std::wstring_view text) const {
  for (const PaintedText& painted : texts) {
    if (painted.text == text) return &painted;
  }
  return nullptr;
}

const ControlView* ScreenView::FindControl(std::wstring_view className, int index) const {
  for (const ControlView& control : controls) {
    // The index is counted down only when the class matches, since && stops before it otherwise.
    // With index 1 the first match lowers it to 0 and the second is returned.
    if (control.className == className && index-- == 0) return &control;
  }
  return nullptr;
}

bool ScreenView::Shows(std::wstring_view text) const {
  if (FindText(text) != nullptr) return true;
  if (messageBox && messageBox->text == text) return true;
  for (const ControlView& control : controls) {
    // A hidden control is passed over together with its rows, although FindControl would still
    // return it.
    if (!control.visible) continue;
    if (control.text == text) return true;
    for (const ListRow& row : control.rows) {
      for (const std::wstring& cell : row.cells) {
        if (cell == text) return true;
      }
    }
  }
  return false;
}

// Hidden controls are left out. The title and soft-key lines are always written, the box and menu
// lines only when there is one.
std::string ScreenView::Render() const {
  std::string out = "title " + Quoted(title) + "\n";
  for (const PaintedText& painted : texts) out += "text " + RectText(painted.rect) + " " + Quoted(painted.text) + "\n";
  for (const ControlView& control : controls) {
    if (!control.visible) continue;
    const std::string kind = KindName(control.className);
    out += kind + " " + RectText(control.rect);
    if (kind == "progress") {
      out += ' ';
      out += std::to_string(control.position) + " of " + std::to_string(control.low) + ".." +
             std::to_string(control.high);
    } else if (kind != "list") {
      (out += ' ') += Quoted(control.text);
    }
    // The marks come before a list's columns, so the line reads: list, rectangle, [focus],
    // columns.
    if (control.textSelected) out += " [selected]";
    if (control.hasFocus) out += " [focus]";
    if (kind == "list") {
      out += " columns";
      for (const std::wstring& column : control.columns) (out += ' ') += Quoted(column);
    }
    out += "\n";
    for (std::size_t i = 0; i < control.rows.size(); ++i) {
      const ListRow& row = control.rows[i];
      // Both prefixes are three characters wide, so the rows line up whether selected or not.
      out += std::string(row.selected ? "  *" : "   ") + "row " + std::to_string(i);
      for (const std::wstring& cell : row.cells) (out += ' ') += Quoted(cell);
      if (row.focused) out += " [focused]";
      out += "\n";
    }
  }
  if (messageBox) {
    out += "box " + Quoted(messageBox->caption) + " " + Quoted(messageBox->text) + (messageBox->yesNo ? " yes/no" : " ok") + "\n";
  }
  if (menu) {
    out += "menu:";
    for (const MenuLine& line : *menu) {
      if (line.separator) {
        out += " -";
        continue;
      }
      out += " ";
      // A line that is both highlighted and checked reads > [x] "Sounds".
      if (line.highlighted) out += "> ";
      if (line.checked) out += "[x] ";
      out += Quoted(line.text);
    }
    out += "\n";
  }
  out += "soft " + Quoted(leftSoftKey) + " | " + Quoted(rightSoftKey) + "\n";
  return out;
}

}  // namespace platform
