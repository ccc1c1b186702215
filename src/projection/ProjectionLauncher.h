#pragma once

#include <QtGlobal>

class ProjectionLink;
class QWidget;

// How the floor reaches the audience window. The floor never calls the window directly for a
// display update (those go through DisplayWork/); these are the few direct actions, all through the
// link the main window owns.

enum class ProjectionMode
{
    Design,      // template designer, 1024 × 768, tool bar shown
    SmallWindow, // 341 × 256 at the top right of the primary screen, scale 3, on top
    Screen2,     // 1024 × 768 on the second display, on top
};

// "显示为本地小窗口" / "显示到2号大屏幕(投影)": writes the opening update and opens the window modeless on
// `link` (which then reports it shown). False (with the message shown) when the update cannot be
// written or there is no second screen.
bool openProjection(QWidget* parent, ProjectionLink& link, ProjectionMode mode);
// "投影界面抓图": Catch.BMP of the current page, written at the window's next once-a-second redraw and
// then opened with the default program. Nothing waits for it.
void captureProjection(ProjectionLink& link);
// "显示拍卖成果汇总表" for the floor's announcement (messages when there is none or no window).
void requestResultsTable(QWidget* parent, const ProjectionLink& link);
// "其他拍品关键信息": the key-information dialog, modeless and on top.
void showLotInfoDialog(QWidget* parent, ProjectionLink& link);
// The registration editor's "竞买人自主选号": opens the paddle self-selection screen on the second
// screen unless `link` has one open already. The screen then waits for the editor's request.
void showSelfSelection(ProjectionLink& link);
// The designer: a template (-1 for a new one), modal; true when it was saved.
bool editDisplayTemplate(QWidget* parent, qint64 modelId, bool readOnly);
