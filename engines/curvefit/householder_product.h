#pragma once
// Q^T v for the Q of a Householder QR factorisation, without the temporaries and the general
// product machinery that Eigen's householderQ().adjoint() * v goes through for one vector: the
// same reflections in the same order, each with its dot product summed as Eigen sums it (two
// pairs of partial sums over the elements in turn, then the leftovers), so that the result is
// Eigen's to the last bit.

#include <Eigen/QR>

namespace curvefit {

// out = Q^T v, for the Q of qr (of a matrix with no fewer rows than columns).
void ApplyTransposedQ(const Eigen::HouseholderQR<Eigen::MatrixXd>& qr, const Eigen::VectorXd& v,
                      Eigen::VectorXd& out);

} // namespace curvefit
