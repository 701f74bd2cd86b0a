// Telling the operator about a serial port the search could not open.

#include "common/uiservices.h"
#include "mainwindow.h"

QString MainWindow::refusedPortStatus(const RefusedPort &refused) const
{
    // Denied gets the access-refused status; any other reason gets the port-busy one.
    return refused.reason == RefusedPort::Reason::Denied
        ? tr("Deconnecte : accès refusé à %1").arg(refused.port)
        : tr("Deconnecte : %1 occupé par un autre programme").arg(refused.port);
}

void MainWindow::tellRefusedPorts()
{
    for (const RefusedPort &refused : m_link->refusedPorts()) {
        const bool denied = refused.reason == RefusedPort::Reason::Denied;
        // The key joins a reason letter and the port, so a port refused first as busy and later as
        // denied is told about twice, each pair only once while m_toldRefusals keeps it.
        const QString key = QStringLiteral("%1 %2").arg(denied ? 'D' : 'B').arg(refused.port);
        if (m_toldRefusals.contains(key))
            continue;
        m_toldRefusals.insert(key);
        // The device's group is the one to join; serial adapters belong to
        // dialout on Debian and Ubuntu.
        const QString group = refused.group.isEmpty() ? QStringLiteral("dialout") : refused.group;
        const QString text = denied
            ? tr("Le port %1 est présent, mais ce compte n'a pas le droit de l'ouvrir.\n\n"
                 "Ajoutez le compte au groupe « %2 » (commande : sudo adduser $USER %2, ou demandez-le à "
                 "l'administrateur du PC), puis fermez la session et reconnectez-vous : le nouveau groupe ne "
                 "compte qu'à partir de la connexion suivante.")
                  .arg(refused.port, group)
            : tr("Le port %1 est occupé par un autre programme, qui le garde ouvert.\n\n"
                 "Fermez ce programme (un terminal série, un autre logiciel de l'appareil ou une autre session "
                 "de ce logiciel), puis choisissez Configuration > Se connecter.")
                  .arg(refused.port);
        // One modal warning per newly refused port, in the order refusedPorts() lists them.
        m_services->warning(this, tr("Port série"), text);
    }
}
