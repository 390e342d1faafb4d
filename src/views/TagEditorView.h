// The tag editor (Form2) on the desktop, with its rename progress window (renamestat) while an
// Auto Rename runs. Typing into the boxes and ticking the check boxes change the model at once;
// buttons and the list reach the model's handlers.
#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "views/ViewDispatch.h"
#include "windows/TagEditor.h"

namespace vantro::views {

class TagEditorView : public QWidget {
 public:
  TagEditorView(windows::TagEditor& model, Dispatch dispatch, QWidget* parent = nullptr);
  ~TagEditorView() override;
  TagEditorView(const TagEditorView&) = delete;
  TagEditorView& operator=(const TagEditorView&) = delete;

  QListWidget& files() { return *files_; }
  QLineEdit& folder() { return *folder_; }
  QLineEdit& box(int index) { return *boxes_.at(static_cast<std::size_t>(index)); }  // Text1..6
  QPushButton& readButton() { return *read_; }
  QPushButton& writeButton() { return *write_; }
  QPushButton& renameButton() { return *rename_; }
  QPushButton& autoRenameButton() { return *autoRename_; }
  QPushButton& sendButton() { return *send_; }
  QLabel& closer() { return *close_; }
  QLabel& selected() { return *selected_; }
  // The rename progress window: shown only while the model has one.
  QWidget& progressWindow() { return *progressWindow_; }
  QProgressBar& progressBar() { return *progress_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void act(Action action) { dispatch_(std::move(action)); }

  windows::TagEditor& model_;
  Dispatch dispatch_;
  int listening_ = 0;
  int movesSeen_ = 0;
  // The revision of the model's file list the list widget shows.
  std::uint64_t shownFiles_ = 0;
  QLabel* title_;
  QLabel* close_;
  QLabel* banner_;
  QLabel* selected_;
  QLineEdit* folder_;
  QListWidget* files_;
  std::array<QLineEdit*, 6> boxes_{};
  std::array<QCheckBox*, 8> checks_{};
  QPushButton* read_;
  QPushButton* write_;
  QPushButton* rename_;
  QPushButton* autoRename_;
  QPushButton* send_;
  QTimer bannerTimer_;
  std::unique_ptr<QWidget> progressWindow_;
  QProgressBar* progress_;
};

}  // namespace vantro::views
