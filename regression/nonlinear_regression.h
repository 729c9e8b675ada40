#pragma once
// ONonlinearRegression: the application's one session with the curve-fit engine, opened on
// the first regression command and kept until the program ends; the road from a view to a
// running Zizarudiva Vodiri starts here.

#include "platform/win/wintypes.h"

class OFitDocItem;
class OPickeeView;

class ONonlinearRegression {
public:
    // Opens a fit of the engine for the program module; a null instance is a programming fault,
    // reported as an internal error, and leaves the object closed.
    ONonlinearRegression(HINSTANCE hInstance, int engineArgument);
    // Closes the engine's fit when one is open.
    ~ONonlinearRegression();
    ONonlinearRegression(const ONonlinearRegression&) = delete;
    ONonlinearRegression& operator=(const ONonlinearRegression&) = delete;

    BOOL IsOpen() const { return m_nFitHandle != 0; }
    WORD GetFitHandle() const { return m_nFitHandle; }
    HINSTANCE GetInstance() const { return m_hInstance; }

    // The Zizarudiva Vodiri for the view (and the fit item it was opened on, or null), unless a
    // picker runs already: TRUE when a picking wizard is up after the call.
    BOOL RunRegressionWizard(OPickeeView* pView, OFitDocItem* pItem);

private:
    WORD m_nFitHandle = 0;
    HINSTANCE m_hInstance = nullptr;
};
