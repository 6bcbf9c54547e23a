#include "app/name_only_icon_provider.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace tavrik {
namespace {

// A named pipe would block a reader until a writer comes: the file dialogs must never open one.
TEST(NameOnlyIconProvider, NamesTypesWithoutReadingFiles) {
  QTemporaryDir dir;
  const QString pipe = dir.filePath("pipe.seq");
  ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
  QFile plain(dir.filePath("notes"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.write("#!/bin/sh\n");
  plain.close();

  const NameOnlyIconProvider names;
  EXPECT_EQ(names.type(QFileInfo(dir.path())), "Folder");
  EXPECT_FALSE(names.type(QFileInfo(pipe)).isEmpty());
  names.icon(QFileInfo(pipe));
  // Without an extension the content is not looked at: no "shell script" here.
  EXPECT_FALSE(names.type(QFileInfo(plain.fileName())).contains("script", Qt::CaseInsensitive));
}

}  // namespace
}  // namespace tavrik
