// Q^T v by the QR factorisation's reflections, summed as Eigen sums them.

#include "engines/curvefit/householder_product.h"

namespace curvefit {
namespace {

// The dot product of a and b over n elements, summed as Eigen's vectorised sum of a product
// sums it with pairs of doubles: two pairs of partial sums over successive blocks of four, added
// together, one more pair when two elements remain, the pair's two halves added, and an odd last
// element.
double PairedDot(const double* a, const double* b, Eigen::Index n) {
    if (n < 2) {
        return n == 1 ? a[0] * b[0] : 0.0;
    }
    double s0 = a[0] * b[0];
    double s1 = a[1] * b[1];
    Eigen::Index i = 2;
    if (n >= 4) {
        double t0 = a[2] * b[2];
        double t1 = a[3] * b[3];
        for (i = 4; i + 4 <= n; i += 4) {
            s0 = s0 + a[i] * b[i];
            s1 = s1 + a[i + 1] * b[i + 1];
            t0 = t0 + a[i + 2] * b[i + 2];
            t1 = t1 + a[i + 3] * b[i + 3];
        }
        s0 = s0 + t0;
        s1 = s1 + t1;
        if (i + 2 <= n) {
            s0 = s0 + a[i] * b[i];
            s1 = s1 + a[i + 1] * b[i + 1];
            i += 2;
        }
    }
    double sum = s0 + s1;
    for (; i < n; ++i)
        sum = sum + a[i] * b[i];
    return sum;
}

} // namespace

void ApplyTransposedQ(const Eigen::HouseholderQR<Eigen::MatrixXd>& qr, const Eigen::VectorXd& v,
                      Eigen::VectorXd& out) {
    out = v;
    const Eigen::MatrixXd& reflections = qr.matrixQR();
    const Eigen::VectorXd& coefficients = qr.hCoeffs();
    const Eigen::Index m = reflections.rows();
    for (Eigen::Index k = 0; k < coefficients.size(); ++k) {
        const double tau = coefficients[k];
        const Eigen::Index below = m - k - 1;
        if (below == 0) {
            out[k] *= 1.0 - tau;
            continue;
        }
        if (tau == 0.0)
            continue;
        // The reflection I - tau u u^T with u = (1, essential).
        const double* essential = reflections.col(k).data() + k + 1;
        double* bottom = out.data() + k + 1;
        double product = 0.0 + 1.0 * PairedDot(essential, bottom, below);
        product = product + out[k];
        out[k] = out[k] - tau * product;
        for (Eigen::Index i = 0; i < below; ++i)
            bottom[i] = bottom[i] - product * (tau * essential[i]);
    }
}

} // namespace curvefit
