# Precompiled headers for every library and program of the tree: the
# standard, Qt and GoogleTest headers that most files include, chosen by what
# each target links, so that a QtCore-only library never sees a widget
# header. Targets that link the same libraries and have the same compile
# options share one precompiled header, made by a target of its own that
# links only those libraries.

set(quorvel_pch_libraries Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest GTest::gmock)
set(quorvel_pch_Qt6::Core
  <algorithm> <array> <functional> <memory> <optional> <string> <vector>
  <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QProcess>
  <QRegularExpression> <QString> <QStringList> <QStringView> <QTemporaryDir> <QThread> <QTimer>)
set(quorvel_pch_Qt6::Gui
  <QAction> <QClipboard> <QGuiApplication> <QImage> <QKeyEvent> <QKeySequence> <QScreen>
  <QTextBlock> <QTextCursor> <QTextDocument>)
set(quorvel_pch_Qt6::Widgets
  <QAbstractButton> <QApplication> <QCheckBox> <QComboBox> <QGridLayout> <QHBoxLayout> <QHeaderView>
  <QKeySequenceEdit> <QLabel> <QLineEdit> <QListView> <QMenu> <QPlainTextEdit> <QPushButton>
  <QScrollBar> <QStatusBar> <QTabWidget> <QTextBrowser> <QVBoxLayout> <QWidget>)
set(quorvel_pch_GTest::gtest <gtest/gtest.h>)
set(quorvel_pch_GTest::gmock <gmock/gmock.h>)

# quorvel_precompile_headers(<folder>): gives every library and program
# defined in <folder> and below it the precompiled headers of what it links.
# Targets that have precompiled headers of their own keep them.
function(quorvel_precompile_headers folder)
  quorvel_targets_below(targets "${folder}")
  set(groups)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(disabled ${target} DISABLE_PRECOMPILE_HEADERS)
    if(own OR reused OR disabled)
      continue()
    endif()
    quorvel_link_closure(closure ${target})
    set(libraries)
    foreach(library IN LISTS quorvel_pch_libraries)
      if(library IN_LIST closure)
        list(APPEND libraries ${library})
      endif()
    endforeach()
    if(NOT libraries)
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    if(NOT options)
      set(options "")
    endif()
    string(SHA1 key "${libraries}|${options}")
    if(NOT key IN_LIST groups)
      list(APPEND groups ${key})
      list(LENGTH groups number)
      set(maker quorvel_pch_${number})
      set(headers)
      foreach(library IN LISTS libraries)
        list(APPEND headers ${quorvel_pch_${library}})
      endforeach()
      file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/quorvel_pch/empty.cpp CONTENT "")
      add_library(${maker} OBJECT ${PROJECT_BINARY_DIR}/quorvel_pch/empty.cpp)
      set_target_properties(${maker} PROPERTIES AUTOMOC OFF COMPILE_OPTIONS "${options}")
      target_link_libraries(${maker} PRIVATE ${libraries})
      target_precompile_headers(${maker} PRIVATE ${headers})
      set(maker_${key} ${maker})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${maker_${key}})
  endforeach()
endfunction()
