// The two small frameless list windows on the desktop: the MP3 list (Form3) and the command list
// (Form4). Each is a title that moves the window when pressed, an "X" that closes it, the list
// and, for the MP3 list, the count.
#pragma once

#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <functional>
#include <string>

#include "platform/Changes.h"
#include "platform/Controls.h"
#include "views/ViewDispatch.h"
#include "windows/CommandListWindow.h"
#include "windows/Mp3ListWindow.h"

namespace vantro::views {

// What the view reads from and does to its model.
struct ListWindowModel {
  platform::Changes& changes;
  const platform::Form& form;
  const platform::ListBox& list;
  const int& moveRequests;
  std::function<std::string()> title;
  std::function<std::string()> count;  // empty: no count shown
  Action close;
  Action titlePressed;
  Action countPressed;
};

ListWindowModel modelOf(windows::Mp3ListWindow& window);
ListWindowModel modelOf(windows::CommandListWindow& window);

class ListWindowView : public QWidget {
 public:
  ListWindowView(ListWindowModel model, Dispatch dispatch, QWidget* parent = nullptr);
  ~ListWindowView() override;
  ListWindowView(const ListWindowView&) = delete;
  ListWindowView& operator=(const ListWindowView&) = delete;

  QLabel& title() { return *title_; }
  QLabel& closer() { return *close_; }
  QLabel& count() { return *count_; }
  QListWidget& list() { return *list_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  ListWindowModel model_;
  Dispatch dispatch_;
  int listening_ = 0;
  int movesSeen_ = 0;
  QLabel* title_;
  QLabel* close_;
  QLabel* count_;
  QListWidget* list_;
};

}  // namespace vantro::views
