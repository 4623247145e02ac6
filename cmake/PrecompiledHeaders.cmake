# Precompiled headers: the standard, Qt and GoogleTest headers that most
# files include, in a few sets, each precompiled once by a small target of
# its own. Every library and program takes the set of what it links with
# target_precompile_headers(<target> REUSE_FROM <set>), so that a QtCore-only
# library never sees a widget header. Reuse needs the compile options of the
# set's target: the warning, sanitizer and PIC flags are the same all over
# the tree (Qt's targets add -fPIC to libraries and programs alike), and
# fuzz/ makes a set of its own for its flags. QUORVEL_PRECOMPILE_HEADERS off
# turns them all off (CMAKE_DISABLE_PRECOMPILE_HEADERS).

set(QUORVEL_PCH_CORE
  <algorithm> <array> <functional> <memory> <optional> <string> <vector>
  <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QProcess>
  <QRegularExpression> <QString> <QStringList> <QStringView> <QTemporaryDir> <QThread> <QTimer>)
set(QUORVEL_PCH_WIDGETS ${QUORVEL_PCH_CORE}
  <QAction> <QClipboard> <QGuiApplication> <QImage> <QKeyEvent> <QKeySequence> <QScreen>
  <QTextBlock> <QTextCursor> <QTextDocument>
  <QAbstractButton> <QApplication> <QCheckBox> <QComboBox> <QGridLayout> <QHBoxLayout> <QHeaderView>
  <QKeySequenceEdit> <QLabel> <QLineEdit> <QListView> <QMenu> <QPlainTextEdit> <QPushButton>
  <QScrollBar> <QStatusBar> <QTabWidget> <QTextBrowser> <QVBoxLayout> <QWidget>)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/pch/empty.cpp CONTENT "")

# quorvel_add_header_set(<name> LIBRARIES ... HEADERS ...): the target <name>
# that precompiles HEADERS with the usage requirements of LIBRARIES and the
# compile options of the folder it is made in.
function(quorvel_add_header_set name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;HEADERS" ${ARGN})
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${PROJECT_BINARY_DIR}/pch/empty.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

quorvel_add_header_set(quorvel_pch_core LIBRARIES Qt6::Core HEADERS ${QUORVEL_PCH_CORE})
quorvel_add_header_set(quorvel_pch_widgets LIBRARIES Qt6::Widgets HEADERS ${QUORVEL_PCH_WIDGETS})
