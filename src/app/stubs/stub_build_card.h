// Stand-in of the build card: a landscape card 640 × 360 with a frame and its name.
#pragma once

class QWidget;
class UserBuild;

QWidget* buildStubBuildCard(const UserBuild& build, QWidget* parent);
