// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "accessibility.h"
#include "spin_arrows.h"

namespace {

// A field with its arrows, as the window has them, shown, with the program's interfaces.
class AccessibleField : public testing::Test {
protected:
  void SetUp() override
  {
    InstallAccessibleInterfaces();
    auto* layout = new QVBoxLayout(&window_);
    field_ = new QLineEdit(QStringLiteral("70"), &window_);
    field_->setObjectName(QStringLiteral("SizeField"));
    arrows_ = new TSpinArrows(&window_);
    arrows_->setMin(25);
    arrows_->setMax(160);
    arrows_->setAssociate(field_->objectName());
    layout->addWidget(field_);
    layout->addWidget(arrows_);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    accessible_ = QAccessible::queryAccessibleInterface(field_);
    ASSERT_NE(accessible_, nullptr);
    ASSERT_NE(accessible_->textInterface(), nullptr);
    ASSERT_NE(accessible_->editableTextInterface(), nullptr);
  }

  QAccessibleTextInterface* Text() const { return accessible_->textInterface(); }
  QAccessibleEditableTextInterface* Edit() const { return accessible_->editableTextInterface(); }

  QWidget window_;
  QLineEdit* field_ = nullptr;
  TSpinArrows* arrows_ = nullptr;
  QAccessibleInterface* accessible_ = nullptr;
};

enum class TEdit { Insert, Delete, Replace };

struct EditCase {
  const char* Name;
  const char* Before;
  TEdit Kind;
  int Start;
  int End;  // not used by Insert
  const char* Text;
  const char* After;
};

void PrintTo(const EditCase& c, std::ostream* out)
{
  *out << c.Name;
}

class AccessibleFieldEdit : public AccessibleField, public testing::WithParamInterface<EditCase> {};

// What a screen reader's edit leaves in the field, read back from the field itself, and
// whether the field reported it: a change as typing would, nothing where nothing changed.
TEST_P(AccessibleFieldEdit, LeavesTheTextTypingWouldAndReportsOnlyAChange)
{
  const EditCase& c = GetParam();
  field_->setText(QString::fromUtf8(c.Before));
  QSignalSpy edited(field_, &QLineEdit::textEdited);
  const QString text = QString::fromUtf8(c.Text);
  switch (c.Kind) {
  case TEdit::Insert: Edit()->insertText(c.Start, text); break;
  case TEdit::Delete: Edit()->deleteText(c.Start, c.End); break;
  case TEdit::Replace: Edit()->replaceText(c.Start, c.End, text); break;
  }
  const QString after = QString::fromUtf8(c.After);
  EXPECT_EQ(field_->text(), after);
  EXPECT_EQ(Text()->text(0, Text()->characterCount()), after);
  const bool changed = after != QString::fromUtf8(c.Before);
  EXPECT_EQ(edited.count(), changed ? 1 : 0);
  if (changed) {
    // Typed, not set: the user can take it back.
    field_->undo();
    EXPECT_EQ(field_->text(), QString::fromUtf8(c.Before));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, AccessibleFieldEdit,
    testing::Values(EditCase{"nothing inserted", "70", TEdit::Insert, 0, 0, "", "70"},
                    EditCase{"inserted inside", "70", TEdit::Insert, 1, 0, "5", "750"},
                    EditCase{"inserted past the end", "70", TEdit::Insert, 9, 0, "1", "701"},
                    EditCase{"first digit deleted", "70", TEdit::Delete, 0, 1, "", "0"},
                    EditCase{"nothing deleted", "70", TEdit::Delete, 1, 1, "", "70"},
                    EditCase{"deleted from before the start", "123", TEdit::Delete, -3, 1, "", "23"},
                    EditCase{"replaced by the same", "70", TEdit::Replace, 0, 2, "70", "70"},
                    EditCase{"replaced by more", "70", TEdit::Replace, 0, 2, "123", "123"},
                    EditCase{"replaced in the middle", "1234", TEdit::Replace, 1, 3, "x", "1x4"}),
    [](const testing::TestParamInfo<EditCase>& edit) {
      std::string name = edit.param.Name;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// A selection is given as its start and end, and read back as the field holds it.
TEST_F(AccessibleField, SelectionSetFromStartToEndAndReadBack)
{
  field_->setText(QStringLiteral("1234"));
  Text()->setSelection(0, 1, 3);
  EXPECT_EQ(field_->selectedText(), QStringLiteral("23"));
  EXPECT_EQ(Text()->selectionCount(), 1);
  int start = -1;
  int end = -1;
  Text()->selection(0, &start, &end);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  Text()->addSelection(0, 4);
  EXPECT_EQ(field_->selectedText(), QStringLiteral("1234"));
  Text()->removeSelection(0);
  EXPECT_FALSE(field_->hasSelectedText());
  EXPECT_EQ(Text()->selectionCount(), 0);
}

// Each character's box lies over that character as the field itself places its cursor: a
// point a quarter into the box is nearest the cursor position before the character, one
// three quarters into it the position after.
TEST_F(AccessibleField, CharacterBoxesLieOverTheFieldsOwnCharacters)
{
  field_->setText(QStringLiteral("1407"));
  const QRect fieldOnScreen(field_->mapToGlobal(QPoint(0, 0)), field_->size());
  for (int offset = 0; offset < 4; ++offset) {
    SCOPED_TRACE(offset);
    const QRect box = Text()->characterRect(offset);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(fieldOnScreen.contains(box));
    const QPoint local = field_->mapFromGlobal(box.topLeft());
    const int y = local.y() + box.height() / 2;
    EXPECT_EQ(field_->cursorPositionAt(QPoint(local.x() + box.width() / 4, y)), offset);
    EXPECT_EQ(field_->cursorPositionAt(QPoint(local.x() + box.width() * 3 / 4, y)), offset + 1);
    EXPECT_EQ(Text()->offsetAtPoint(box.topLeft() + QPoint(box.width() / 4, box.height() / 2)), offset);
  }
  EXPECT_TRUE(Text()->characterRect(4).isEmpty());
  EXPECT_TRUE(Text()->characterRect(-1).isEmpty());
}

}  // namespace
