// The File menu's workflows in end-to-end tests: an item chosen with the
// path its file dialog is answered with, and the files read and written
// whole.
#pragma once

#include <QAction>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/main_menu.h"
#include "editor_rig.h"

// The menu item, with `path` as the answer of the file dialog it opens.
inline void ChooseFromMenu(EditorRig& rig, const char* item, const std::filesystem::path& path) {
  rig.files->queueAnswer(QString::fromStdString(path.string()));
  rig.main->Menu().Item(item)->trigger();
}

inline Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
