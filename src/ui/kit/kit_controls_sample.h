// The sample page of the general controls, for screenshots ("controls").
#pragma once

class QWidget;

QWidget* buildControlsSample();
