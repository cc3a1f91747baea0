# What every target shares: language, warnings, output folders, and the tools that keep builds quick.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOGEN_ORIGIN_DEPENDS OFF)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# The program finds its plugins by this path from its own folder, so the build folder lays them out as an install does.
file(RELATIVE_PATH NORVED_PLUGIN_DIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR}/norved)
cmake_path(ABSOLUTE_PATH NORVED_PLUGIN_DIR BASE_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY} NORMALIZE
           OUTPUT_VARIABLE CMAKE_LIBRARY_OUTPUT_DIRECTORY)

# Warnings stop the presets that we build with (dev and those that inherit it), not a release that a distribution
# builds with a newer compiler.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -fPIC)
add_link_options(-Wl,--as-needed)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
# Under ThreadSanitizer every program carries its options and the way of starting a process that it needs.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=thread")
    add_library(ThreadSanitizer OBJECT ${CMAKE_CURRENT_LIST_DIR}/ThreadSanitizer.cpp)
    target_compile_definitions(ThreadSanitizer PRIVATE
        NORVED_TSAN_SUPPRESSIONS="${CMAKE_CURRENT_LIST_DIR}/ThreadSanitizer.supp")
    link_libraries(ThreadSanitizer ${CMAKE_DL_LIBS})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# norved_sources(VARIABLE FOLDER...): every source and header below the folders.
function(norved_sources variable)
    set(patterns)
    foreach(folder ${ARGN})
        list(APPEND patterns ${folder}/*.cpp ${folder}/*.h)
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${files} PARENT_SCOPE)
endfunction()

set(NORVED_CORE_HEADERS <algorithm> <functional> <map> <memory> <optional> <variant> <vector> <QDateTime> <QDir>
    <QFile> <QHash> <QImage> <QJsonArray> <QJsonDocument> <QJsonObject> <QMap> <QObject> <QPointer>
    <QRegularExpression> <QSet> <QString> <QStringList> <QTimer> <QUrl>)
set(NORVED_WIDGET_HEADERS ${NORVED_CORE_HEADERS} <QAbstractButton> <QApplication> <QBoxLayout> <QKeyEvent> <QLabel>
    <QLineEdit> <QPainter> <QPainterPath> <QTextEdit> <QVariantAnimation> <QWidget>)
